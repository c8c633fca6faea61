#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eng {

class Canvas;
class Component;
class Engine;
class GameObject;
class Scene;
class Graphic;

// One graphic to draw, where it is, and what it is clipped to (canvas units).
struct UiItem {
    Graphic* graphic = nullptr;
    Rect rect;
    Rect clip;
};

// The drawing order of the UI, which is also its stacking order for presses:
// canvases by sort order (equal orders in scene order), and within a canvas
// the hierarchy depth first, parents before children, earlier siblings before
// later ones; what comes later is on top. Only graphics below a canvas count.
// Keep one and collect into it each time: its lists are reused, and a canvas
// whose tree has not changed since (Scene::uiGeneration) keeps its items.
class UiTree {
public:
    // Active, enabled canvases, lowest sort order first.
    const std::vector<Canvas*>& canvases(Engine& engine);
    // Every active, enabled graphic, first drawn first.
    const std::vector<UiItem>& collect(Engine& engine);
    const std::vector<UiItem>& items() const { return items_; }
    // The topmost collected graphic with raycastTarget on whose rect and clip hold `pos`, or nullptr.
    Graphic* raycast(Vec2 pos) const;

private:
    // The same canvases as last time, some of their trees changed: each of those is walked
    // again and its items put in place of its old ones, the others' items left as they are.
    void replaceChanged(const Scene& scene);
    void collectFrom(const GameObject& obj, const RectTransform::Frame& frame, Rect clip);
    // `c` (whose exactType is `type`) as a graphic, or nullptr; the answer is kept per component
    // class, as a dynamic_cast on every component of the UI costs most of a press.
    Graphic* asGraphic(Component* c, const void* type);

    struct GraphicType {
        const void* type;
        bool graphic;
    };
    std::vector<Canvas*> canvases_;
    std::vector<UiItem> items_;
    // Each canvas's items as last collected: the generation they were collected under and where they are.
    struct Collected {
        Canvas* canvas;
        uint64_t generation;
        size_t begin, end;
    };
    std::vector<Collected> collected_, fresh_;
    std::vector<UiItem> kept_;  // the last items, while the next ones are put together
    std::vector<UiItem> walked_;  // one canvas's items, walked again while the others stay where they are
    uint32_t tree_ = 0;         // the tree being walked
    uint64_t generation_ = 0;   // and its generation
    std::vector<UiItem>* into_ = &items_;  // the list being filled
    std::vector<GraphicType> graphicTypes_;  // by exactType: a UI holds a few dozen classes
    std::unordered_map<const std::type_info*, bool> otherTypes_;  // classes without an exactType
};

}  // namespace eng
