/*
 * Keeps a tree of objects and runs its frames: objects enter through createObject or instantiate,
 * updateComponents starts and updates their components, and destroy only marks and queues what
 * flushDestroyed later frees. Component pointers sit in two lists, updateList_ for the registered
 * ones and running_, sorted by order_, for those that may have a start or update due. An entry
 * that leaves either list is nulled first and the gap closed later, so index walks keep their
 * place. Changes also raise per-tree UI generations, drawn from one shared counter.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace eng {
namespace {

// Shared by every scene (engines may live on several threads), so no two hand out the same one.
std::atomic<uint64_t> g_uiGenerations{0};

}  // namespace

// The braces make a one-element list, so index 0 is taken and the first openUiTree returns 1. The
// counter is raised before use, so the 0 of an object that no walk has stamped matches no
// generation.
Scene::Scene(Engine& engine) : engine_(engine), uiGenerations_{++g_uiGenerations} {}

Scene::~Scene() { clear(); }

uint32_t Scene::openUiTree() {
    if (closedUiTrees_.empty()) {
        uiGenerations_.push_back(++g_uiGenerations);
        return static_cast<uint32_t>(uiGenerations_.size() - 1);
    }
    // A reused number needs no new generation here: closeUiTree raised it before listing the
    // number, so stamps from its former use no longer match.
    uint32_t tree = closedUiTrees_.back();
    closedUiTrees_.pop_back();
    return tree;
}

void Scene::closeUiTree(uint32_t tree) {
    touchUi(tree);
    closedUiTrees_.push_back(tree);
}

void Scene::touchUi(uint32_t tree) { uiGenerations_[tree] = ++g_uiGenerations; }

void Scene::touchAllUi() {
    for (uint32_t tree = 0; tree < uiGenerations_.size(); ++tree) touchUi(tree);
}

void Scene::clear() {
    touchAllUi();
    // Children before parents, newest roots first.
    while (!roots_.empty()) roots_.pop_back();
    // These lists hold bare pointers into the trees just freed, so they must be emptied too.
    // singles_ can stay, as its Weak references read null once their components are gone.
    updateList_.clear();
    running_.clear();
    runningHoles_ = false;
    doomedObjects_.clear();
    doomedComponents_.clear();
}

void Scene::forEachComponent(const std::function<void(Component&)>& fn) {
    // Index loop: a handler may add components; those join the walk.
    for (size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        // Disabled and inactive components are visited too; only dying ones are passed over.
        if (c && !c->destroying_) fn(*c);
    }
}

void Scene::updateComponents() {
    // Index walk: an update may wake components; those later in the order join it.
    for (walkAt_ = 0; walkAt_ < running_.size(); ++walkAt_) {
        Component* c = running_[walkAt_].component;
        if (!c) continue;
        // A runner found inactive or disabled leaves the walk here and needs a wake to return.
        if (c->destroying_ || !c->isActiveAndEnabled()) {
            dropRunner(walkAt_);
            continue;
        }
        if (!c->started_) {
            // Set before the call, so start is not run again if it switches the component off and
            // a later wake brings it back.
            c->started_ = true;
            c->start();
            // start may have switched c off, destroyed it or had it unregistered. The slot is
            // compared first because unregisterComponent nulls it, and c may then be gone and must
            // not be read.
            if (running_[walkAt_].component != c || c->destroying_ || !c->isActiveAndEnabled()) continue;
        }
        c->update();
        if (running_[walkAt_].component == c && !c->ownUpdate_) dropRunner(walkAt_);
    }
    walkAt_ = SIZE_MAX;
    compactRunners();
}

void Scene::registerComponent(Component* c) {
    // updateSlot_ is a position, rewritten when flushDestroyed closes gaps. order_ stays for life
    // and only grows from one component to the next, so running_ can be sorted and searched by it.
    c->updateSlot_ = updateList_.size();
    c->order_ = nextOrder_++;
    updateList_.push_back(c);
}

void Scene::unregisterComponent(Component* c) {
    if (c->updateSlot_ < updateList_.size() && updateList_[c->updateSlot_] == c) {
        updateList_[c->updateSlot_] = nullptr;
        updateListHoles_ = true;
    }
    c->updateSlot_ = SIZE_MAX;
    if (!c->running_) return;
    // Dropped runners keep their order, so the search works across holes. A component dropped and
    // woken again within one walk has its live runner in front of its own hole, so that one is
    // found first.
    auto it = std::lower_bound(running_.begin(), running_.end(), c->order_,
                               [](const Runner& r, uint64_t order) { return r.order < order; });
    if (it != running_.end() && it->component == c) dropRunner(static_cast<size_t>(it - running_.begin()));
}

void Scene::wake(Component* c) {
    if (c->running_ || c->destroying_ || c->updateSlot_ == SIZE_MAX) return;
    if (c->started_ && !c->ownUpdate_) return;
    auto it = std::lower_bound(running_.begin(), running_.end(), c->order_,
                               [](const Runner& r, uint64_t order) { return r.order < order; });
    const size_t at = static_cast<size_t>(it - running_.begin());
    running_.insert(it, Runner{c->order_, c});
    c->running_ = true;
    // An insert at or before the walk's place pushes the current runner up by one. With walkAt_ at
    // 3, an insert at 2 makes it 4, still the same runner, and the newcomer waits for the next
    // walk; an insert at 5 is reached in this one.
    if (walkAt_ != SIZE_MAX && at <= walkAt_) ++walkAt_;
}

void Scene::dropRunner(size_t i) {
    running_[i].component->running_ = false;
    running_[i].component = nullptr;
    runningHoles_ = true;
}

void Scene::compactRunners() {
    // Erasing during a walk would shift runners under walkAt_, so updateComponents resets it
    // before calling this.
    if (!runningHoles_ || walkAt_ != SIZE_MAX) return;
    std::erase_if(running_, [](const Runner& r) { return r.component == nullptr; });
    runningHoles_ = false;
}

namespace {

int depthOf(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}

size_t componentIndex(const Component& c) {
    const auto& list = c.gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return i;
    return list.size();
}

}  // namespace

// Lifts the deeper object to the other's depth, then both together until they share a parent (null
// for two roots), and compares sibling positions there. For A/B/C against A/D, C rises to B, and B
// and D are compared under A. Meeting the other object on the way up means it is an ancestor,
// whose components come first.
bool Scene::treeOrderLess(const Component& a, const Component& b) {
    const GameObject* x = a.gameObject();
    const GameObject* y = b.gameObject();
    if (x == y) return componentIndex(a) < componentIndex(b);
    int dx = depthOf(x);
    int dy = depthOf(y);
    // An object's own components come before everything below it.
    for (; dx > dy; --dx)
        if ((x = x->parent()) == y) return false;
    for (; dy > dx; --dy)
        if ((y = y->parent()) == x) return true;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->siblingIndex() < y->siblingIndex();
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(engine_, std::move(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        // A new object's own flag is on, so its state in the hierarchy is simply its parent's.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
        parent->touchUi();
    } else {
        roots_.push_back(std::move(obj));
    }
    return raw;
}

namespace {

// Children are copied in order, dying ones included, so that copyComponents can pair them by
// index.
void copyTree(Scene& scene, const GameObject& from, GameObject* to,
              std::unordered_map<GameObject*, GameObject*>& map) {
    map[const_cast<GameObject*>(&from)] = to;
    to->setTag(from.tag());
    to->transform().setLocalPosition(from.transform().localPosition());
    to->transform().setLocalRotation(from.transform().localRotation());
    to->transform().setLocalScale(from.transform().localScale());
    for (auto& ch : from.children()) {
        GameObject* copy = scene.createObject(ch->name(), to);
        copy->setActive(ch->activeSelf());
        copyTree(scene, *ch, copy, map);
    }
}

void copyComponents(const GameObject& from, GameObject* to,
                    const std::unordered_map<GameObject*, GameObject*>& map) {
    for (auto& c : from.components()) {
        if (c->destroying()) continue;
        if (auto copy = c->clone()) to->addComponent(std::move(copy));
    }
    for (size_t i = 0; i < from.childCount(); ++i) copyComponents(*from.child(i), to->child(i), map);
}

}  // namespace

GameObject* Scene::instantiate(const GameObject& original, GameObject* parent) {
    GameObject* root = createObject(original.name(), parent);
    // Build the tree inactive so that components wake only once all are in place.
    bool wantActive = original.activeSelf();
    root->setActive(false);
    std::unordered_map<GameObject*, GameObject*> map;
    copyTree(*this, original, root, map);
    copyComponents(original, root, map);
    // Used once all components are copied, since a reference may point anywhere in the tree. If
    // Panel is copied, a reference to its child Icon becomes the copied Icon; null and objects
    // outside the tree come back unchanged.
    auto remap = [&map](GameObject* o) -> GameObject* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    std::vector<Component*> all;
    root->getComponentsInChildren<Component>(all, true);
    for (Component* c : all) c->remap(remap);
    root->setActive(wantActive);
    return root;
}

// Resolves the first segment among the roots and leaves the rest to that root. "Enemy[2]/Gun"
// gives the name Enemy and want 2, so two roots named Enemy are passed over and the third looks up
// "Gun". A non-digit between the brackets gives null. If the chosen root lacks the rest, no other
// root of that name is tried.
GameObject* Scene::lookUp(std::string_view path, bool shownOnly) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // The head may carry an index among roots of the same name.
    size_t want = 0;
    if (!head.empty() && head.back() == ']') {
        size_t open = head.rfind('[');
        if (open != std::string_view::npos) {
            want = 0;
            for (char ch : head.substr(open + 1, head.size() - open - 2)) {
                if (ch < '0' || ch > '9') return nullptr;
                want = want * 10 + static_cast<size_t>(ch - '0');
            }
            head = head.substr(0, open);
        }
    }
    size_t seen = 0;
    for (auto& r : roots_) {
        if (r->name() != head) continue;
        if (seen++ != want) continue;
        if (rest.empty()) return !shownOnly || r->shown() ? r.get() : nullptr;
        return r->lookUp(rest, shownOnly);
    }
    return nullptr;
}

// unloadScene tests the flag on roots alone, so it goes on the topmost ancestor and the whole tree
// stays.
void Scene::markPersistent(GameObject* obj) {
    while (obj->parent()) obj = obj->parent();
    obj->persistent_ = true;
}

void Scene::unloadScene() {
    // destroy leaves roots_ unchanged, so the loop is not disturbed; the flush removes the roots
    // afterwards.
    for (auto& r : roots_)
        if (!r->persistent_) destroy(r.get());
    flushDestroyed();
}

namespace {
void collectAll(const GameObject& o, std::vector<Component*>& out) {
    for (auto& c : o.components()) out.push_back(c.get());
    for (auto& ch : o.children()) collectAll(*ch, out);
}
}  // namespace

void Scene::destroy(GameObject* obj) {
    if (!obj || obj->destroying_) return;
    // The whole subtree is marked at once, but only its top is queued, since freeing that frees
    // the rest.
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        o->touchUi();
        for (auto& c : o->components_) c->destroying_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    doomedObjects_.push_back(obj);
}

void Scene::destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    if (c->gameObject_) c->gameObject_->touchUi();
    doomedComponents_.push_back(c);
}

// Hands ownership to the caller; dropping the result frees the subtree. parent_ is left as it was,
// so a caller that moves the object must set it. Null means the object was not in its owner's
// list.
std::unique_ptr<GameObject> Scene::detach(GameObject* obj) {
    auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [obj](auto& p) { return p.get() == obj; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    if (obj->parent_) obj->parent_->touchUi();
    return owned;
}

void Scene::attachRoot(std::unique_ptr<GameObject> obj) { roots_.push_back(std::move(obj)); }

void Scene::flushDestroyed() {
    // onDestroy may destroy more; keep going until nothing is left.
    // The batches are swapped into kept lists, so a frame that frees something allocates
    // nothing; anything freed on the way lands in the emptied lists for the next round.
    if (flushing_) return;
    // A nested call, say from onDestroy, returns at once, because the outer one is still walking
    // the kept lists; its loop picks up whatever was queued meanwhile.
    flushing_ = true;
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        std::vector<Component*>& comps = flushComponents_;
        comps.swap(doomedComponents_);
        for (Component* c : comps) {
            GameObject* owner = c->gameObject_;
            if (owner->destroying_) continue;  // goes with its object
            owner->releaseComponent(c);
        }
        comps.clear();
        std::vector<GameObject*>& objs = flushObjects_;
        objs.swap(doomedObjects_);
        for (GameObject* o : objs) {
            // A parent destroyed in the same batch already took this one.
            bool coveredByParent = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (std::find(objs.begin(), objs.end(), p) != objs.end()) coveredByParent = true;
            if (coveredByParent) continue;
            // The subtree is switched off first, then each component gets onDestroy while all of
            // it still exists, and only then is it freed.
            if (o->activeInHierarchy_) {
                o->activeSelf_ = false;
                o->refreshActive(false);
            }
            std::vector<Component*>& all = flushDying_;
            all.clear();
            collectAll(*o, all);
            for (Component* c : all) c->onDestroy();
            all.clear();
            detach(o);  // the unique_ptr goes out of scope here and frees the subtree
        }
        objs.clear();
    }
    flushing_ = false;
    if (updateListHoles_) {
        std::erase(updateList_, nullptr);
        // Closing the gaps moved the entries, and unregisterComponent relies on updateSlot_
        // matching the position.
        for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = i;
        updateListHoles_ = false;
    }
    compactRunners();
}


// Adds an empty slot for a new key. The reference holds only until another key is added, which may
// move the vector's storage.
Weak<Component>& Scene::singleSlot(const void* key) {
    for (Single& s : singles_)
        if (s.key == key) return s.component;
    return singles_.emplace_back(Single{key, {}}).component;
}

Component* Scene::singleGet(const void* key) const {
    for (const Single& s : singles_)
        if (s.key == key) return s.component.get();
    return nullptr;
}

}  // namespace eng
