/*
 * Cuts polygons in camera space one plane at a time, each pass feeding the next. Clipping to the
 * view relies on the values setView stored last. Clipping between two depths uses only its
 * arguments.
 */
#include "app/render/ViewClipper.h"

#include <algorithm>

namespace window {
namespace {

using Corner = ViewClipper::Corner;

// A plane through the camera, ax*x + ay*y + az*z + d >= 0 inside.
struct Plane {
    float ax, ay, az, d;
    float distance(eng::Vec3 p) const { return ax * p.x + ay * p.y + az * p.z + d; }
};

// One pass of polygon clipping: keeps the part of `in` inside `plane`.
int clipAgainst(const Plane& plane, const Corner* in, int n, Corner* out) {
    int m = 0;
    // An edge can add two corners, so stopping at 15 keeps writes within 16.
    for (int i = 0; i < n && m < ViewClipper::kMaxCorners - 1; ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % n];
        float da = plane.distance(a.p), db = plane.distance(b.p);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so the divisor is never zero; distances 3 and -1 give t =
            // 0.75.
            float t = da / (da - db);
            out[m++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return m;
}

}  // namespace

void ViewClipper::setView(const CanvasView& view, float tanHalf, float tanHalfHigh, float aspect, float nearPlane,
                          float farPlane) {
    view_ = view;
    tanHalf_ = tanHalf;
    tanHalfHigh_ = tanHalfHigh;
    aspect_ = aspect;
    near_ = nearPlane;
    far_ = farPlane;
}

int ViewClipper::clip(const Corner* in, int count, Corner* out) const {
    const float sx = kGuardBand * tanHalf_ * aspect_, sy = kGuardBand * tanHalfHigh_;
    // Side bounds widen with depth: sx = 1.1 at z = 10 keeps x within 11 either way.
    const Plane planes[] = {
        {0, 0, 1, -near_}, {0, 0, -1, far_}, {-1, 0, sx, 0}, {1, 0, sx, 0}, {0, -1, sy, 0}, {0, 1, sy, 0},
    };
    Corner scratch[kMaxCorners];
    int n = count;
    std::copy(in, in + count, out);
    for (const Plane& plane : planes) {
        n = clipAgainst(plane, out, n, scratch);
        // `out` still holds the corners from before this plane, so only the count tells that
        // nothing is left.
        if (n < 3) return n;
        std::copy(scratch, scratch + n, out);
    }
    return n;
}

int ViewClipper::clipDepth(const Corner* in, int count, float from, float to, Corner* out) {
    Corner nearCut[kMaxCorners];
    const int m = clipAgainst(Plane{0, 0, 1, -from}, in, count, nearCut);
    // `out` is not written on this return.
    if (m < 3) return m;
    return clipAgainst(Plane{0, 0, -1, to}, nearCut, m, out);
}

}  // namespace window
