#pragma once
#include "engine/scene/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRef.h"

#include <string_view>

namespace eng {

class RectTransform;

// Moves its `content` (child "Viewport/Content" by default) behind its
// `viewport` (child "Viewport", else the scroll view's own object) when the
// pointer drags or the wheel turns over it. The scroll position is normalised
// per axis: x 0 = content's left edge at the viewport's left, 1 = right edges
// together; y 1 = top edges together, 0 = bottom edges together. Content that
// fits its viewport does not move. The content stops at its edges (no
// overshoot, no inertia). Moving changes the content's anchored position and
// tells the value-changed listeners the new position whenever it changed.
// Give the viewport a RectMask so rows outside it neither draw nor take presses.
class ScrollView final : public ComponentOf<ScrollView> {
public:
    RectTransform* content();
    void setContent(RectTransform* rt);
    RectTransform* viewport();
    void setViewport(RectTransform* rt);

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    // Canvas units one wheel step moves.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float s) { scrollSensitivity_ = s; }

    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 pos);
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }

    // Follows the pointer by `canvasDelta` (canvas units, y down).
    void drag(Vec2 canvasDelta);
    // Wheel steps, positive away from the player: shows what is above.
    void scroll(float steps);

    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    std::string_view typeName() const override { return "ScrollView"; }
    void load(const nlohmann::json& settings) override;
    void remap(const std::function<GameObject*(GameObject*)>& map) override;

private:
    // The content and viewport rects in canvas units with y up; false without content.
    struct Extents {
        Vec2 contentMin, contentMax, viewMin, viewMax;
        Vec2 hidden;        // how far the content can move per axis (<= 0: it fits)
        Vec2 unitsPerCanvas;  // content layout units per canvas unit
    };
    bool extents(Extents& e);
    Vec2 normalized(const Extents& e) const;
    // Moves the content by `upDelta` canvas units (y up) within its bounds and tells listeners.
    void moveContent(Vec2 upDelta);

    UiRef<RectTransform> content_{"Viewport/Content"};
    UiRef<RectTransform> viewport_{"Viewport"};
    bool horizontal_ = false;
    bool vertical_ = true;
    float scrollSensitivity_ = 40;
    UiEvent<Vec2> onValueChanged_;
};

}  // namespace eng
