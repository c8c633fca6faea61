/*
 * Builds a tree of named objects in which each one owns its components and children. An object is
 * active when its own flag is set and its parent is active; setActive and setParent pass changes
 * to refreshActive, which runs the component hooks and then descends. Components are registered
 * with the scene when attached and unregistered before they are freed.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Component.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

namespace eng {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children go first, while this object's own components still exist. No hooks are called from
    // here.
    children_.clear();
    for (auto& c : components_) engine_->scene().unregisterComponent(c.get());
    components_.clear();
}

bool GameObject::componentGone(const Component* c) { return c->destroying_; }

void GameObject::touchUi() {
    Scene& scene = engine_->scene();
    // Once the tree's generation differs from uiSeen_, further changes cost only this compare.
    if (scene.uiGenerations_[uiTree_] == uiSeen_) scene.touchUi(uiTree_);
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before registration and the hooks, since engine() and transform() go through it.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    touchUi();
    engine_->scene().registerComponent(raw);
    // On an inactive object awake and onEnable are left to refreshActive, with awoken_ still
    // false.
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->awake();
        if (raw->enabled_ && !raw->destroying_) {
            raw->enabledNotified_ = true;
            raw->onEnable();
        }
        engine_->scene().wake(raw);
    }
    return raw;
}

void GameObject::releaseComponent(Component* c) {
    // onDisable goes out only to match an earlier onEnable, while onDestroy below is sent even to
    // a component that never woke.
    if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        c->onDisable();
    }
    engine_->routines().stopOwner(c);
    c->onDestroy();
    // Looked up after the hooks, which may add components and so invalidate an earlier iterator.
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it == components_.end()) return;
    engine_->scene().unregisterComponent(c);
    components_.erase(it);
    touchUi();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Under an inactive parent this changes nothing but the flag; a root counts as having an
    // active parent.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged state ends the walk here, as the children depend only on it: a child switched
    // off by itself keeps its whole subtree off when the parent comes on.
    if (now == activeInHierarchy_) return;
    // Stored before the hooks so that they see the new state; a routine started in onDisable, for
    // example, is refused.
    activeInHierarchy_ = now;
    touchUi();
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            // Tested after awake, which may have changed enabled_ or already triggered onEnable
            // through setEnabled.
            if (c->enabled_ && !c->enabledNotified_) {
                c->enabledNotified_ = true;
                c->onEnable();
            }
            if (c->enabled_) engine_->scene().wake(c);
        } else {
            engine_->routines().stopOwner(c);
            if (c->enabledNotified_) {
                c->enabledNotified_ = false;
                c->onDisable();
            }
        }
    }
    // An object's own hooks run before those of its descendants, both when going on and when going
    // off.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->scene().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->scene().roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // The index applies to the list without this object, so it is the final position: in A B C D,
    // moving A to 2 gives B C A D. Here -5 becomes 0 and 99 becomes 3.
    size_t at = std::clamp<size_t>(index < 0 ? 0 : static_cast<size_t>(index), 0, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    if (parent_) parent_->touchUi();
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* p, bool keepWorldPose) {
    // Moving an object under its own descendant would make a cycle of owners cut off from the
    // roots.
    if (p == parent_ || p == this || (p && p->isChildOf(this))) return;
    // Read before the move, because the world pose depends on the parent.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    std::unique_ptr<GameObject> self = engine_->scene().detach(this);
    if (!self) return;
    parent_ = p;
    transform_.parentChanged();
    if (p) {
        p->children_.push_back(std::move(self));
        p->touchUi();
    } else {
        engine_->scene().attachRoot(std::move(self));
    }
    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    // Comes last, so hooks see the final parent and pose; they run only if the move changes the
    // active state.
    refreshActive(p ? p->activeInHierarchy_ : true);
}

namespace {

// Splits "name[3]" into the name and the index (0 when absent). False on a bad index.
bool splitSegment(std::string_view seg, std::string_view& name, size_t& index) {
    name = seg;
    index = 0;
    if (seg.empty() || seg.back() != ']') return true;
    size_t open = seg.rfind('[');
    if (open == std::string_view::npos) return false;
    // For "row[12]" open is 3 and the size 7, so two characters from position 4 are taken: "12".
    // "row[]" leaves none and is refused.
    std::string_view digits = seg.substr(open + 1, seg.size() - open - 2);
    if (digits.empty()) return false;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        index = index * 10 + static_cast<size_t>(ch - '0');
    }
    name = seg.substr(0, open);
    return true;
}

}  // namespace

GameObject* GameObject::lookUp(std::string_view path, bool shownOnly) const {
    // Below an object that is off or going, everything is too.
    const GameObject* at = this;
    if (shownOnly && !shown()) return nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipping empty parts makes "/a//b/" resolve like "a/b"; an empty path gives this object
        // itself.
        if (seg.empty()) continue;
        std::string_view name;
        size_t want = 0;
        if (!splitSegment(seg, name, want)) return nullptr;
        const GameObject* next = nullptr;
        size_t seen = 0;
        for (auto& ch : at->children_) {
            if (ch->name_ != name) continue;
            // The index counts only children of that name, hidden ones included: "item[2]" is the
            // third "item". With shownOnly, a hidden match fails the lookup instead of trying the
            // next one.
            if (seen++ == want) {
                next = ch.get();
                break;
            }
        }
        if (!next || (shownOnly && !next->shown())) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::string p = name_;
    // The result starts with the root's name and carries no index, so siblings of the same name
    // share a path.
    for (GameObject* a = parent_; a; a = a->parent_) p = a->name_ + "/" + p;
    return p;
}

void GameObject::sendEvent(std::string_view event) {
    // Indexed because a handler may attach components. Children do not receive the event.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroying_ && c->handlesEvent(event)) c->receiveEvent(event);
    }
}

}  // namespace eng
