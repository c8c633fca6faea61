/*
 * Projects object positions to the screen, packs those in front of the camera into one array,
 * shifts them there until inset and spread apart, then hands each back under its object's index.
 */
#include "engine/ui/WorldCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace eng {

void WorldCanvas::place(Vec2* points, size_t count) {
    const float top = kInset.y, bottom = Canvas::kHeight - kInset.y;
    for (Vec2& p : std::span(points, count)) p = {std::clamp(p.x, kInset.x, Canvas::kWidth - kInset.x), std::clamp(p.y, top, bottom)};
    const float h = kClear.y;
    for (size_t j = 1; j < count; ++j)
        for (size_t i = 0; i < j; ++i) {
            Vec2& a = points[i];
            Vec2& b = points[j];
            // Enough distance on either axis leaves a pair alone.
            if (std::fabs(a.x - b.x) >= kClear.x || std::fabs(a.y - b.y) >= h) continue;
            // Both move by half the overlap about their middle; the later one goes up when level.
            Vec2& upper = a.y < b.y ? a : b;
            Vec2& lower = a.y < b.y ? b : a;
            // Clamping the middle keeps both halves in range: two points at y 235 get middle 271,
            // not 235, and end at 235 and 307.
            float middle = std::clamp((a.y + b.y) / 2, top + h / 2, bottom - h / 2);
            upper.y = middle - h / 2;
            lower.y = middle + h / 2;
        }
}

void WorldCanvas::centres(const Camera& camera, const GameObject* const* objects, size_t count,
                          std::optional<Vec2>* out) {
    // Few canvases hang in the world: the fighters' two.
    constexpr size_t kMost = 8;
    Vec2 seen[kMost];
    size_t n = 0;
    for (size_t i = 0; i < count; ++i) {
        Vec3 s = camera.worldToScreenPoint(objects[i]->transform().position());
        out[i].reset();
        // The empty Vec2 only marks this entry as visible; past kMost visible objects, the rest
        // stay nullopt.
        if (s.z >= camera.nearClipPlane() && n < kMost) seen[n++] = {s.x, s.y}, out[i] = Vec2{};
    }
    place(seen, n);
    // Relies on place keeping the order of seen.
    for (size_t i = 0, next = 0; i < count; ++i)
        if (out[i]) out[i] = seen[next++];
}

}  // namespace eng
