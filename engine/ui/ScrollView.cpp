/*
 * Scrolls by shifting the content's anchored position, with all measuring done in canvas units, y
 * up. Drag and wheel input, as well as setNormalizedPosition(), end in moveContent(), which clamps
 * the shift, converts it to the content's layout units and reports a changed position. The
 * position is not stored: extents() measures both rects anew from their frames, so moves made
 * elsewhere are taken into account. The horizontal and vertical switches restrict drag() and
 * scroll(), not positions set from code.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Maps a frame's rect to the canvas without flipping y, sorting the corners because a negative
// scale swaps them.
void upCorners(const RectTransform::Frame& f, Vec2& min, Vec2& max) {
    Vec2 a = mul(f.min, f.scale) + f.offset;
    Vec2 b = mul(f.max, f.scale) + f.offset;
    min = {std::min(a.x, b.x), std::min(a.y, b.y)};
    max = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A scale near zero gives 0, so the content stays where it is instead of being moved by a huge or
// infinite amount.
float inverse(float s) { return std::fabs(s) > 1e-6f ? 1 / s : 0; }

}  // namespace

RectTransform* ScrollView::content() { return gameObject() ? content_.get(*gameObject()) : nullptr; }

RectTransform* ScrollView::viewport() { return gameObject() ? viewport_.get(*gameObject()) : nullptr; }

void ScrollView::setContent(RectTransform* rt) { content_.set(rt); }

void ScrollView::setViewport(RectTransform* rt) { viewport_.set(rt); }

bool ScrollView::extents(Extents& e) {
    RectTransform* c = content();
    if (!c) return false;
    RectTransform* vp = viewport();
    const GameObject& viewObj = vp ? *vp->gameObject() : *gameObject();
    const GameObject& contentObj = *c->gameObject();
    upCorners(RectTransform::frameOf(contentObj), e.contentMin, e.contentMax);
    upCorners(RectTransform::frameOf(viewObj), e.viewMin, e.viewMax);
    e.hidden = (e.contentMax - e.contentMin) - (e.viewMax - e.viewMin);
    RectTransform::Frame parent =
        contentObj.parent() ? RectTransform::frameOf(*contentObj.parent()) : RectTransform::canvasFrame();
    // The anchored position is measured in the space of the content's parent, so the parent's
    // scale counts here, not the content's own.
    e.unitsPerCanvas = {inverse(parent.scale.x), inverse(parent.scale.y)};
    return true;
}

Vec2 ScrollView::normalized(const Extents& e) const {
    Vec2 n{0, 1};
    if (e.hidden.x > 0) n.x = std::clamp((e.viewMin.x - e.contentMin.x) / e.hidden.x, 0.0f, 1.0f);
    // Content 500 high in a view 200 high hides 300; with its top 75 above the view's top, y is 1
    // - 75 / 300 = 0.75. An axis with nothing hidden keeps its default, 0 for x and 1 for y.
    if (e.hidden.y > 0) n.y = std::clamp(1 - (e.contentMax.y - e.viewMax.y) / e.hidden.y, 0.0f, 1.0f);
    return n;
}

Vec2 ScrollView::normalizedPosition() {
    Extents e;
    return extents(e) ? normalized(e) : Vec2{0, 1};
}

void ScrollView::setNormalizedPosition(Vec2 pos) {
    Extents e;
    if (!extents(e)) return;
    pos = {std::clamp(pos.x, 0.0f, 1.0f), std::clamp(pos.y, 0.0f, 1.0f)};
    Vec2 delta;
    if (e.hidden.x > 0) delta.x = (e.viewMin.x - pos.x * e.hidden.x) - e.contentMin.x;
    // The inverse of normalized(): y 0.75 with 300 hidden puts the content's top 0.25 * 300 = 75
    // above the view's top.
    if (e.hidden.y > 0) delta.y = (e.viewMax.y + (1 - pos.y) * e.hidden.y) - e.contentMax.y;
    moveContent(delta);
}

void ScrollView::drag(Vec2 canvasDelta) {
    // The pointer's y runs down and moveContent() expects y up, hence the sign change.
    moveContent({horizontal_ ? canvasDelta.x : 0, vertical_ ? -canvasDelta.y : 0});
}

void ScrollView::scroll(float steps) {
    // When both axes are on, the wheel moves the vertical one only.
    if (vertical_) {
        drag({0, steps * scrollSensitivity_});
    } else if (horizontal_) {
        drag({steps * scrollSensitivity_, 0});
    }
}

void ScrollView::moveContent(Vec2 upDelta) {
    Extents e;
    if (!extents(e)) return;
    // Keep the content's edges outside the viewport's: left edge in [view left - hidden, view left],
    // top edge in [view top, view top + hidden].
    Vec2 d;
    // The shift is what remains after clamping: with 300 hidden and the top already 280 above the
    // view's, a request for 50 up yields 20.
    if (e.hidden.x > 0)
        d.x = std::clamp(e.contentMin.x + upDelta.x, e.viewMin.x - e.hidden.x, e.viewMin.x) - e.contentMin.x;
    if (e.hidden.y > 0)
        d.y = std::clamp(e.contentMax.y + upDelta.y, e.viewMax.y, e.viewMax.y + e.hidden.y) - e.contentMax.y;
    if (d.x == 0 && d.y == 0) return;
    Vec2 before = normalized(e);
    RectTransform* c = content();
    // Under a parent scaled by 2, a shift of 20 canvas units adds 10 to the anchored position.
    c->setAnchoredPosition(c->anchoredPosition() + mul(d, e.unitsPerCanvas));
    // The old measurements predate the move, so the rects are read again before comparing
    // positions.
    extents(e);
    Vec2 after = normalized(e);
    if (after != before) onValueChanged_.invoke(after);
}

void ScrollView::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::boolean(settings, "horizontal", horizontal_);
    jsonread::boolean(settings, "vertical", vertical_);
    jsonread::number(settings, "scrollSensitivity", scrollSensitivity_);
    std::string path;
    jsonread::text(settings, "content", path);
    if (!path.empty()) content_.setPath(path);
    path.clear();
    jsonread::text(settings, "viewport", path);
    if (!path.empty()) viewport_.setPath(path);
}

void ScrollView::remap(const std::function<GameObject*(GameObject*)>& map) {
    content_.remap(map);
    viewport_.remap(map);
}

}  // namespace eng
