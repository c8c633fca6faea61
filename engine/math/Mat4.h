/*
 * Builds and combines transforms for column vectors, so in a * b the matrix b acts on a point
 * first. transformPoint and transformVector ignore the bottom row and suit matrices such as trs
 * makes; project takes that row into account.
 */
#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <array>

namespace eng {

// Column-major 4x4 matrix: m[col * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }

    static Mat4 trs(Vec3 t, Quat r, Vec3 s) {
        Mat4 o;
        // Each column is a scaled axis after rotation, so a point is scaled, turned, then moved.
        // With no rotation, scale 2 and t.x = 1, x = 3 becomes 7.
        Vec3 cx = r.rotate({s.x, 0, 0}), cy = r.rotate({0, s.y, 0}), cz = r.rotate({0, 0, s.z});
        o.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
        return o;
    }

    Mat4 operator*(const Mat4& b) const {
        Mat4 o;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                float v = 0;
                for (int k = 0; k < 4; ++k) v += m[k * 4 + r] * b.m[c * 4 + k];
                o.m[c * 4 + r] = v;
            }
        return o;
    }

    Vec3 transformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }

    // Leaves out the translation column, since a direction has no position; scale still changes
    // its length.
    Vec3 transformVector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Full 4x4 product with perspective divide.
    Vec3 project(Vec3 p, float* wOut = nullptr) const {
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        // The caller gets w before the divide, zero included. At zero the coordinates come back
        // undivided.
        if (wOut) *wOut = w;
        return w != 0 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
    }

    Mat4 inverse() const;
};

}  // namespace eng
