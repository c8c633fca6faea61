#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <string_view>

namespace eng {

// Marks the root of a UI tree. Every canvas covers the whole screen: 750 canvas
// units wide and as tall as the screen's shape makes it, 1334 on the reference
// screen the layouts are drawn for (origin top-left, y down; pointer events use
// the same space); the front end scales it to the window. Canvases are drawn in sort
// order, lowest first, so a higher order is on top; equal orders keep scene
// order. A canvas below another canvas's object starts a tree of its own.
class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr float kWidth = 750;
    static constexpr float kHeight = 1334;  // the reference screen's
    // The shapes the canvas takes, 4:3 to 21:9 portrait; beyond them the front end letterboxes.
    static constexpr float kMinHeight = kWidth * 4 / 3;
    static constexpr float kMaxHeight = kWidth * 21 / 9;
    // Shapes this close to the reference one (a fraction of its height) count as it.
    static constexpr float kReferenceSlack = 0.005f;

    // The screen's height in canvas units. One screen per process: the front end sets it
    // from its window's shape (then lays its scene out again); kHeight until it does.
    static float height() { return height_; }
    static void setHeight(float h);
    // The height a screen of this many pixels gives the canvas: its own shape where that is
    // within the shapes above, the nearest of them otherwise; kHeight within kReferenceSlack of it.
    static float heightFor(int pixelWidth, int pixelHeight);
    static Rect rect() { return {0, 0, kWidth, height_}; }

    Canvas() = default;
    // A copy is a tree of its own.
    Canvas(const Canvas& o) : ComponentOf(o), sortOrder_(o.sortOrder_) {}
    ~Canvas() override;

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    // The scene's number for the UI tree this canvas starts (Scene::openUiTree), once awake.
    uint32_t uiTree() const { return uiTree_; }

    std::string_view typeName() const override { return "Canvas"; }
    void load(const nlohmann::json& settings) override;
    void awake() override;

private:
    static float height_;  // one for the process: defined with the engine, which the window library shares
    int sortOrder_ = 0;
    uint32_t uiTree_ = 0;
};

}  // namespace eng
