/*
 * Cuts the unit shapes into triangle lists and hands out shared copies of them. The make functions
 * push loose vertices, indexed then works out their distinct positions, and the two `of` functions
 * keep the finished meshes in function statics. A mesh is thus built on first need and constant
 * from then on, and callers get a reference to it. Only spheres come in coarser cuts, picked by
 * their width on the output.
 */
#include "app/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace window {
namespace {

using eng::Vec2;
using eng::Vec3;
using Vertex = PrimitiveMesh::Vertex;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 8;

void triangle(PrimitiveMesh& m, Vertex a, Vertex b, Vertex c) {
    m.vertices.push_back(a);
    m.vertices.push_back(b);
    m.vertices.push_back(c);
}

// The corners must go round the edge in order, as the split runs from a to c.
void quad(PrimitiveMesh& m, Vertex a, Vertex b, Vertex c, Vertex d) {
    triangle(m, a, b, c);
    triangle(m, a, c, d);
}

// The uv comes from x and y alone: (-0.5, 0.5) gets (0, 0) and (0.5, -0.5) gets (1, 1). With z
// left out, a box's left face has u = 0 all over.
Vertex at(Vec3 p) { return {p, {p.x + 0.5f, 0.5f - p.y}}; }

PrimitiveMesh makeBox() {
    PrimitiveMesh m;
    const float h = 0.5f;
    // Each face as four corners; the renderer finds which way a face looks.
    const Vec3 faces[6][4] = {
        {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}},  // front (-z)
        {{h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}},      // back
        {{-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}},  // left
        {{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}},      // right
        {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}},      // top
        {{-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}},  // bottom
    };
    for (auto& f : faces) quad(m, at(f[0]), at(f[1]), at(f[2]), at(f[3]));
    return m;
}

// `i` may run to kRoundSegments, a full turn that meets the start again to within float rounding.
// Of 16 segments, i = 4 is a quarter turn: x about 0, z 0.5.
Vec3 onCircle(int i, float y) {
    float a = 2 * kPi * static_cast<float>(i) / kRoundSegments;
    return {0.5f * std::cos(a), y, 0.5f * std::sin(a)};
}

PrimitiveMesh makeCylinder() {
    PrimitiveMesh m;
    for (int i = 0; i < kRoundSegments; ++i) {
        Vec3 b0 = onCircle(i, -0.5f), b1 = onCircle(i + 1, -0.5f);
        Vec3 t0 = onCircle(i, 0.5f), t1 = onCircle(i + 1, 0.5f);
        quad(m, at(b0), at(b1), at(t1), at(t0));
        triangle(m, at({0, 0.5f, 0}), at(t0), at(t1));
        triangle(m, at({0, -0.5f, 0}), at(b1), at(b0));
    }
    return m;
}

// Ring 0 is the pole at y = -0.5 and ring `rings` the one at y = 0.5, so a sphere of n rows needs
// n + 1 rings of points.
Vec3 onSphere(int ring, int segment, int rings, int segments) {
    float lat = kPi * static_cast<float>(ring) / static_cast<float>(rings) - kPi / 2;
    float lon = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
    return {0.5f * std::cos(lat) * std::cos(lon), 0.5f * std::sin(lat), 0.5f * std::cos(lat) * std::sin(lon)};
}

// From two rings up this makes 2 * segments * (rings - 1) triangles: 224 for the default 8 by 16.
PrimitiveMesh makeSphere(int rings = kSphereRings, int segments = kRoundSegments) {
    PrimitiveMesh m;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = onSphere(r, s, rings, segments), b = onSphere(r, s + 1, rings, segments);
            Vec3 c = onSphere(r + 1, s + 1, rings, segments), d = onSphere(r + 1, s, rings, segments);
            // The rows at the poles close up into triangles.
            if (r == 0)
                triangle(m, at(a), at(c), at(d));
            else if (r == rings - 1)
                triangle(m, at(a), at(b), at(c));
            else
                quad(m, at(a), at(b), at(c), at(d));
        }
    return m;
}

PrimitiveMesh makeQuad() {
    PrimitiveMesh m;
    m.closed = false;
    quad(m, at({-0.5f, -0.5f, 0}), at({0.5f, -0.5f, 0}), at({0.5f, 0.5f, 0}), at({-0.5f, 0.5f, 0}));
    return m;
}

// Fills in the shape's distinct positions (the same float values) and each vertex's place among them.
PrimitiveMesh indexed(PrimitiveMesh m) {
    for (const Vertex& v : m.vertices) {
        auto same = [&](const Vec3& p) { return p.x == v.position.x && p.y == v.position.y && p.z == v.position.z; };
        auto it = std::find_if(m.positions.begin(), m.positions.end(), same);
        // The insert may move the storage, so `it` is taken from its result before the index is
        // worked out. A box's 36 vertices end up sharing 8 positions.
        if (it == m.positions.end()) it = m.positions.insert(m.positions.end(), v.position);
        m.corners.push_back(static_cast<uint32_t>(it - m.positions.begin()));
    }
    return m;
}

}  // namespace

const PrimitiveMesh& PrimitiveMesh::of(eng::MeshRenderer::Primitive p) {
    static const PrimitiveMesh box = indexed(makeBox()), cylinder = indexed(makeCylinder()),
                               sphere = indexed(makeSphere()), flat = indexed(makeQuad());
    switch (p) {
        case eng::MeshRenderer::Primitive::Box: return box;
        case eng::MeshRenderer::Primitive::Cylinder: return cylinder;
        case eng::MeshRenderer::Primitive::Sphere: return sphere;
        case eng::MeshRenderer::Primitive::Quad: return flat;
    }
    // A value outside the enum's four cases gets the box.
    return box;
}

const PrimitiveMesh& PrimitiveMesh::of(eng::MeshRenderer::Primitive p, float pixelsAcross) {
    // Negated so that a NaN width also takes the full sphere.
    if (p != eng::MeshRenderer::Primitive::Sphere || !(pixelsAcross < kFineSphere)) return of(p);
    // A width of 24 up to just under 48 gets 120 triangles, anything narrower 48. Neither mesh is
    // built until a sphere under 48 is asked for.
    static const PrimitiveMesh fine = indexed(makeSphere(6, 12)), small = indexed(makeSphere(4, 8));
    return pixelsAcross < kSmallSphere ? small : fine;
}

}  // namespace window
