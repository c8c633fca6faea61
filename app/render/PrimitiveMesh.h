#pragma once
#include "engine/world/MeshRenderer.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace window {

// The unit shapes the world is built from, as triangle lists in the shape's
// own space, one unit across and centred on the origin: a box, a cylinder
// along y, a sphere, and a quad in the x-y plane whose picture reads the right
// way round from -z (u right, v down).
struct PrimitiveMesh {
    struct Vertex {
        eng::Vec3 position;
        eng::Vec2 uv;
    };
    std::vector<Vertex> vertices;  // three per triangle
    // Each distinct position once, and which of them each vertex is at: a shape moved to the
    // camera is moved a corner at a time, not once for every triangle at the corner.
    std::vector<eng::Vec3> positions;
    std::vector<uint32_t> corners;  // one per vertex, into positions
    // Closed shapes show only their outside; a quad shows both sides.
    bool closed = true;

    static const PrimitiveMesh& of(eng::MeshRenderer::Primitive p);
    // The same, for a shape `pixelsAcross` output pixels wide at its widest: a small sphere (an
    // eye, an ear, a toe) is cut into fewer sides, which a shape that small does not show.
    static const PrimitiveMesh& of(eng::MeshRenderer::Primitive p, float pixelsAcross);
    // The widths under which the next coarser sphere is used.
    static constexpr float kFineSphere = 48, kSmallSphere = 24;
};

}  // namespace window
