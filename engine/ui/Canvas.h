#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <string_view>

namespace eng {

// Marks the root of a UI tree. Every canvas covers the whole reference screen,
// 750 x 1334 canvas units (origin top-left, y down; pointer events use the same
// space); the front end scales it to the window. Canvases are drawn in sort
// order, lowest first, so a higher order is on top; equal orders keep scene
// order. A canvas below another canvas's object starts a tree of its own.
class Canvas final : public ComponentOf<Canvas> {
public:
    static constexpr float kWidth = 750;
    static constexpr float kHeight = 1334;
    static constexpr Rect rect() { return {0, 0, kWidth, kHeight}; }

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
    int sortOrder_ = 0;
    uint32_t uiTree_ = 0;
};

}  // namespace eng
