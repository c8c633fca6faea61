#pragma once
#include "engine/ui/Rect.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace eng {

class Camera;
class GameObject;

// Where canvases hanging in the world are drawn. A world canvas is laid out
// as any canvas, then drawn at its real size with its centre on the point
// where the main camera sees its object, kept `kInset` inside the screen (below
// the heads-up display's top bar, so that a bar over a grown boss stays
// readable); two world canvases closer than `kClear` (two fighters seen one
// behind the other) are moved apart, one up and one down.
class WorldCanvas {
public:
    // How far inside the screen's edges a world canvas's centre stays (canvas units).
    static constexpr Vec2 kInset{175, 235};
    // How far apart, across or up and down, two world canvases' centres must be so that
    // their bars and the names under them do not overlap (canvas units).
    static constexpr Vec2 kClear{256, 72};

    // Where world canvases seen at `points` (canvas units) are drawn: each kept inside the
    // screen, and kept clear of the ones before it.
    static void place(Vec2* points, size_t count);
    static void place(std::vector<Vec2>& points) { place(points.data(), points.size()); }
    // Where the canvases on `objects` (in drawing order) have their centres drawn by `camera`;
    // one behind the camera is not drawn and comes out as nullopt.
    static void centres(const Camera& camera, const GameObject* const* objects, size_t count,
                        std::optional<Vec2>* out);
};

}  // namespace eng
