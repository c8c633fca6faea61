/*
 * Works out where a UI object lies on the canvas from its anchors, pivot, size and Transform.
 * frameOf recurses up to the nearest canvas or the top of the tree, then childFrame and
 * layoutFrame build each level on its parent's Frame on the way back. A Frame keeps its rect
 * unscaled with y up and carries the accumulated scale and offset beside it; canvasRect applies
 * them and flips y.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

namespace eng {
namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

Rect RectTransform::Frame::canvasRect() const {
    Vec2 a = mul(min, scale) + offset;
    Vec2 b = mul(max, scale) + offset;
    const float h = Canvas::height();
    // Flipping y swaps top and bottom, so fromCorners sorts the corners again: at height 1334, y
    // from 100 to 300 becomes a rect at 1034 with height 200.
    return Rect::fromCorners({a.x, h - a.y}, {b.x, h - b.y});
}

void RectTransform::setAnchorMin(Vec2 a) { set(anchorMin_, a); }
void RectTransform::setAnchorMax(Vec2 a) { set(anchorMax_, a); }
void RectTransform::setPivot(Vec2 p) { set(pivot_, p); }
void RectTransform::setAnchoredPosition(Vec2 p) { set(anchoredPosition_, p); }
void RectTransform::setSizeDelta(Vec2 s) { set(sizeDelta_, s); }

void RectTransform::set(Vec2& field, Vec2 v) {
    field = v;
    // Without an owning object there is no UI to notify, and the value is just stored.
    if (GameObject* obj = gameObject()) obj->touchUi();
}

RectTransform::Frame RectTransform::canvasFrame() { return {{0, 0}, {Canvas::kWidth, Canvas::height()}, {1, 1}, {}}; }

RectTransform::Frame RectTransform::childFrame(const Frame& parent, const GameObject& child) {
    if (child.getComponent<Canvas>()) return canvasFrame();
    return layoutFrame(parent, child, child.getComponent<RectTransform>());
}

RectTransform::Frame RectTransform::layoutFrame(const Frame& parent, const GameObject& child, const RectTransform* rt) {
    // These defaults stretch over the parent, unlike the component's own, which are a centred
    // point and a size of 100 by 100.
    Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchored{}, sizeDelta{};
    if (rt) {
        anchorMin = rt->anchorMin_;
        anchorMax = rt->anchorMax_;
        pivot = rt->pivot_;
        anchored = rt->anchoredPosition_;
        sizeDelta = rt->sizeDelta_;
    }
    Vec3 lp = child.transform().localPosition();
    Vec3 ls = child.transform().localScale();
    Vec2 scale{ls.x, ls.y};

    Vec2 parentSize = parent.size();
    Vec2 boxMin = parent.min + mul(anchorMin, parentSize);
    Vec2 boxMax = parent.min + mul(anchorMax, parentSize);
    // Equal anchors make the box empty, so sizeDelta is the size itself. Stretched over a parent
    // 750 wide, a sizeDelta of -50 gives 700.
    Vec2 size = (boxMax - boxMin) + sizeDelta;
    Vec2 pivotPoint = boxMin + mul(boxMax - boxMin, pivot) + anchored + Vec2{lp.x, lp.y};

    Frame f;
    f.min = pivotPoint - mul(size, pivot);
    f.max = f.min + size;
    // Scaling about the pivot point: p -> pivot + (p - pivot) * s, then the parent's map.
    f.scale = mul(parent.scale, scale);
    // Keeps the pivot point fixed under scaling: with pivot point 100, scale 2 and an unscaled
    // parent at offset 0, the offset is -100, so 100 maps to 100 and 110 to 120.
    f.offset = parent.offset + mul(parent.scale, mul(pivotPoint, Vec2{1 - scale.x, 1 - scale.y}));
    return f;
}

RectTransform::Frame RectTransform::frameOf(const GameObject& obj) {
    // A canvas ends the climb, so nothing above a nested canvas moves or scales it.
    if (obj.getComponent<Canvas>()) return canvasFrame();
    Frame parent = obj.parent() ? frameOf(*obj.parent()) : canvasFrame();
    return childFrame(parent, obj);
}

void RectTransform::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::vec2(settings, "anchorMin", anchorMin_);
    jsonread::vec2(settings, "anchorMax", anchorMax_);
    jsonread::vec2(settings, "pivot", pivot_);
    jsonread::vec2(settings, "anchoredPosition", anchoredPosition_);
    jsonread::vec2(settings, "sizeDelta", sizeDelta_);
}

}  // namespace eng
