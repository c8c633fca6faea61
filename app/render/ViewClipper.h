#pragma once
#include "app/render/CanvasView.h"

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <SDL_rect.h>

namespace window {

// The camera's view as the world renderer cuts and places shapes in it: which
// camera-space points it holds, polygons clipped to it (a guard band a little
// outside the screen keeps edges clean and coordinates small), and points
// projected to output pixels.
class ViewClipper {
public:
    struct Corner {
        eng::Vec3 p;  // camera space
        eng::Vec2 uv;
    };
    // The most corners a clipped polygon keeps.
    static constexpr int kMaxCorners = 16;
    // Clipping a little outside the screen keeps edges clean and coordinates small.
    static constexpr float kGuardBand = 1.1f;

    // `tanHalf` is the horizontal half-view's tangent at the reference height, `tanHalfHigh` the
    // vertical one of this screen.
    void setView(const CanvasView& view, float tanHalf, float tanHalfHigh, float aspect, float nearPlane,
                 float farPlane);

    // Whether a camera-space point lies inside the view (its guard band included).
    bool inside(const eng::Vec3& p) const {
        // The same tests as the clipping planes' distances (each sign comes out the same), without the zero terms.
        const float sx = kGuardBand * tanHalf_ * aspect_, sy = kGuardBand * tanHalfHigh_;
        return p.z >= near_ && p.z <= far_ && p.x <= sx * p.z && -p.x <= sx * p.z && p.y <= sy * p.z &&
               -p.y <= sy * p.z;
    }
    // Clips a polygon to the view into `out` (kMaxCorners); gives its corners, fewer than 3 when none is left.
    int clip(const Corner* in, int count, Corner* out) const;
    // Keeps the part of a polygon between two depths.
    static int clipDepth(const Corner* in, int count, float from, float to, Corner* out);
    // Called for every corner of a frame: kept where it can be inlined.
    SDL_FPoint project(eng::Vec3 p) const {
        float ndcX = p.x / (p.z * tanHalf_ * aspect_);
        float ndcY = p.y / (p.z * tanHalfHigh_);
        return {view_.offsetX + (ndcX + 1) * 0.5f * CanvasView::kWidth * view_.scale,
                view_.offsetY + (1 - ndcY) * 0.5f * view_.height * view_.scale};
    }

private:
    CanvasView view_;
    float tanHalf_ = 1, tanHalfHigh_ = 1, aspect_ = 1, near_ = 0.3f, far_ = 1000;
};

}  // namespace window
