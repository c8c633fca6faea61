#include "engine/ui/UiTree.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace eng {
namespace {

// What the walk asks of a child before going into it, found in one look at its components:
// its first live Canvas (a tree of its own) and its first live RectTransform.
struct Placing {
    bool canvas = false;
    RectTransform* rect = nullptr;
};

Placing placingOf(const GameObject& obj) {
    Placing p;
    for (auto& c : obj.components()) {
        Component* raw = c.get();
        if (raw->destroying()) continue;
        const void* type = raw->exactType();
        if (type == RectTransform::exactTypeOf()) {
            if (!p.rect) p.rect = static_cast<RectTransform*>(raw);
        } else if (type == Canvas::exactTypeOf()) {
            p.canvas = true;
            return p;
        }
    }
    return p;
}

}  // namespace

Graphic* UiTree::asGraphic(Component* c, const void* type) {
    // A class below a ComponentOf shares its exactType; it is a graphic when that class is one.
    if (type) {
        for (const GraphicType& t : graphicTypes_)
            if (t.type == type) return t.graphic ? static_cast<Graphic*>(c) : nullptr;
        Graphic* g = dynamic_cast<Graphic*>(c);
        graphicTypes_.push_back({type, g != nullptr});
        return g;
    }
    const std::type_info* rtti = &typeid(*c);
    auto it = otherTypes_.find(rtti);
    if (it == otherTypes_.end()) it = otherTypes_.emplace(rtti, dynamic_cast<Graphic*>(c) != nullptr).first;
    return it->second ? static_cast<Graphic*>(c) : nullptr;
}

void UiTree::collectFrom(const GameObject& obj, const RectTransform::Frame& frame, Rect clip) {
    // Most objects only hold others: their rect is worked out when a graphic or a mask needs it.
    // One look at the components finds the graphics and the first live mask.
    std::optional<Rect> rect;
    const RectMask* mask = nullptr;
    for (auto& c : obj.components()) {
        Component* raw = c.get();
        const void* type = raw->exactType();
        if (type == RectTransform::exactTypeOf()) continue;  // on nearly every node of the UI
        if (type == RectMask::exactTypeOf()) {
            if (!mask && !raw->destroying()) mask = static_cast<const RectMask*>(raw);
            continue;
        }
        Graphic* g = asGraphic(raw, type);
        if (!g || !g->enabled() || g->destroying()) continue;
        if (!rect) rect = frame.canvasRect();
        into_->push_back({g, *rect, clip});
    }
    if (mask && mask->enabled()) clip = clip.intersect(rect ? *rect : frame.canvasRect());
    for (auto& child : obj.children()) {
        // A canvas further down is a tree of its own, in its own place in the order; when it
        // comes or goes, the list of canvases changes.
        const Placing placing = placingOf(*child);
        if (placing.canvas) continue;
        // Seen even when skipped: coming on changes what is collected.
        child->markUiSeen(tree_, generation_);
        if (!child->activeInHierarchy() || child->destroying()) continue;
        collectFrom(*child, RectTransform::layoutFrame(frame, *child, placing.rect), clip);
    }
}

const std::vector<Canvas*>& UiTree::canvases(Engine& engine) {
    canvases_.clear();
    for (Canvas* c : ComponentList<Canvas>::of(engine).items())
        if (c->isActiveAndEnabled() && !c->destroying() && !c->gameObject()->destroying()) canvases_.push_back(c);
    std::sort(canvases_.begin(), canvases_.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return Scene::treeOrderLess(*a, *b);
    });
    return canvases_;
}

const std::vector<UiItem>& UiTree::collect(Engine& engine) {
    const Scene& scene = engine.scene();
    canvases(engine);
    bool sameCanvases = canvases_.size() == collected_.size();
    for (size_t i = 0; sameCanvases && i < canvases_.size(); ++i) sameCanvases = collected_[i].canvas == canvases_[i];
    if (sameCanvases) {
        replaceChanged(scene);
        return items_;
    }
    // Canvases whose trees did not change keep their items; the others are walked again.
    // (Copied rather than swapped, so that both lists have grown to the largest UI once it was shown.)
    kept_.assign(items_.begin(), items_.end());
    items_.clear();
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i];
        tree_ = c->uiTree();
        generation_ = scene.uiGeneration(tree_);
        const size_t begin = items_.size();
        auto was = std::find_if(collected_.begin(), collected_.end(), [&](const Collected& k) {
            return k.canvas == c && k.generation == generation_;
        });
        if (was != collected_.end()) {
            items_.insert(items_.end(), kept_.begin() + static_cast<std::ptrdiff_t>(was->begin),
                          kept_.begin() + static_cast<std::ptrdiff_t>(was->end));
        } else {
            c->gameObject()->markUiSeen(tree_, generation_);
            collectFrom(*c->gameObject(), RectTransform::canvasFrame(), Canvas::rect());
        }
        fresh_.push_back({c, generation_, begin, items_.size()});
    }
    collected_.assign(fresh_.begin(), fresh_.end());
    fresh_.clear();
    if (walked_.capacity() < items_.capacity()) walked_.reserve(items_.capacity());
    return items_;
}

void UiTree::replaceChanged(const Scene& scene) {
    for (size_t i = 0; i < collected_.size(); ++i) {
        Collected& k = collected_[i];
        const uint64_t generation = scene.uiGeneration(k.canvas->uiTree());
        if (k.generation == generation) continue;
        tree_ = k.canvas->uiTree();
        generation_ = generation;
        walked_.clear();
        into_ = &walked_;
        k.canvas->gameObject()->markUiSeen(tree_, generation_);
        collectFrom(*k.canvas->gameObject(), RectTransform::canvasFrame(), Canvas::rect());
        into_ = &items_;
        // Put in place: the items after it move along, with no copy of the whole list.
        const auto begin = items_.begin() + static_cast<std::ptrdiff_t>(k.begin);
        const size_t was = k.end - k.begin, now = walked_.size();
        const size_t common = std::min(was, now);
        std::copy(walked_.begin(), walked_.begin() + static_cast<std::ptrdiff_t>(common), begin);
        if (now < was)
            items_.erase(begin + static_cast<std::ptrdiff_t>(now), begin + static_cast<std::ptrdiff_t>(was));
        else if (now > was)
            items_.insert(begin + static_cast<std::ptrdiff_t>(was), walked_.begin() + static_cast<std::ptrdiff_t>(was),
                          walked_.end());
        // Room for any one canvas whenever there is room for all: no allocation of its own later.
        if (walked_.capacity() < items_.capacity()) walked_.reserve(items_.capacity());
        k.generation = generation;
        k.end = k.begin + now;
        for (size_t j = i + 1; j < collected_.size(); ++j) {
            collected_[j].begin = collected_[j].begin + now - was;
            collected_[j].end = collected_[j].end + now - was;
        }
    }
}

Graphic* UiTree::raycast(Vec2 pos) const {
    for (size_t i = items_.size(); i-- > 0;) {
        const UiItem& it = items_[i];
        if (it.graphic->raycastTarget() && it.rect.contains(pos) && it.clip.contains(pos)) return it.graphic;
    }
    return nullptr;
}

}  // namespace eng
