#include "engine/ui/UiTree.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {
namespace {

void collectFrom(const GameObject& obj, const RectTransform::Frame& frame, Rect clip, std::vector<UiItem>& out) {
    Rect rect = frame.canvasRect();
    for (auto& c : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->enabled() && !g->destroying()) out.push_back({g, rect, clip});
    }
    if (auto* mask = obj.getComponent<RectMask>(); mask && mask->enabled()) clip = clip.intersect(rect);
    for (auto& child : obj.children()) {
        // A canvas further down is a tree of its own, in its own place in the order.
        if (!child->activeInHierarchy() || child->destroying() || child->getComponent<Canvas>()) continue;
        collectFrom(*child, RectTransform::childFrame(frame, *child), clip, out);
    }
}

}  // namespace

const std::vector<Canvas*>& UiTree::canvases(Engine& engine) {
    canvases_.clear();
    for (auto& root : engine.scene().roots())
        if (!root->destroying()) root->getComponentsInChildren<Canvas>(canvases_);
    std::erase_if(canvases_, [](Canvas* c) { return !c->enabled() || c->gameObject()->destroying(); });
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return canvases_;
}

const std::vector<UiItem>& UiTree::collect(Engine& engine) {
    items_.clear();
    for (Canvas* c : canvases(engine))
        collectFrom(*c->gameObject(), RectTransform::canvasFrame(), Canvas::rect(), items_);
    return items_;
}

Graphic* UiTree::raycast(Vec2 pos) const {
    for (size_t i = items_.size(); i-- > 0;) {
        const UiItem& it = items_[i];
        if (it.graphic->raycastTarget() && it.rect.contains(pos) && it.clip.contains(pos)) return it.graphic;
    }
    return nullptr;
}

}  // namespace eng
