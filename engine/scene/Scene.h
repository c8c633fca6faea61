#pragma once
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The objects of one engine: the roots and their trees, the components in the
// order they were added, persistence across scene loads and deferred destruction.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Copies `original` with its subtree and components under `parent` (nullptr: a root).
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Lookup from the roots: "UIRoot/Panel/Top".
    GameObject* find(std::string_view path) const { return lookUp(path, false); }
    // The same, only when the object is active in the hierarchy and not being destroyed.
    GameObject* findShown(std::string_view path) const { return lookUp(path, true); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    void markPersistent(GameObject* obj);
    // Destroys every root that is not persistent (a scene change).
    void unloadScene();
    // Deferred to the end of the frame.
    void destroy(GameObject* obj);
    void destroy(Component* c);
    // Frees everything marked for destruction now (the end of a frame does this too).
    void flushDestroyed();
    // Frees every object at once; components are told nothing more.
    void clear();

    // Starts and updates every live, enabled component, in the order they were added.
    void updateComponents();
    // Whether `a` comes before `b` in a walk of the tree: roots in order, each
    // object's components before its children, children in order.
    static bool treeOrderLess(const Component& a, const Component& b);

    // UI trees, by number: each has a generation that changes whenever something a walk of
    // the tree saw may have changed (see GameObject::touchUi). No generation is handed out
    // twice, in any scene, so a walk kept from a closed tree or another engine never passes
    // for current. Tree 0 is no tree.
    uint32_t openUiTree();
    void closeUiTree(uint32_t tree);
    uint64_t uiGeneration(uint32_t tree) const { return uiGenerations_[tree]; }
    void touchUi(uint32_t tree);
    // Every tree: the canvas itself has changed (a new screen shape).
    void touchAllUi();

    // Calls `fn` on every live component, in the order they were added.
    void forEachComponent(const std::function<void(Component&)>& fn);

    // The one component of type T in this scene: `make` (which returns a T*, or
    // null when there is none to be had) runs when there is none yet or the last
    // one is being destroyed.
    template <class T, class Make>
    T* single(Make make);
    // The same, made on a root object of its own named `name`.
    template <class T>
    T* singleOn(std::string_view name) {
        return single<T>([&] { return createObject(std::string(name))->addComponent<T>(); });
    }
    // The last one made, even while it is being destroyed; null when none lives.
    template <class T>
    T* existing() const {
        return static_cast<T*>(singleGet(typeKey<T>()));
    }

private:
    friend class GameObject;
    friend class Component;

    // A component that may need its start or update, by the order it was added in.
    struct Runner {
        uint64_t order;
        Component* component;  // null once dropped
    };

    struct Single {
        const void* key;
        Weak<Component> component;
    };

    GameObject* lookUp(std::string_view path, bool shownOnly) const;
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    // Called when `c` may have become active and enabled: it joins the update walk
    // if it still has a start or an update to run.
    void wake(Component* c);
    void dropRunner(size_t i);
    void compactRunners();
    std::unique_ptr<GameObject> detach(GameObject* obj);
    void attachRoot(std::unique_ptr<GameObject> obj);
    Weak<Component>& singleSlot(const void* key);
    Component* singleGet(const void* key) const;

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> updateList_;
    bool updateListHoles_ = false;
    uint64_t nextOrder_ = 0;
    // Only components that were active and enabled when last seen and still start
    // or update: most of a scene sleeps. Sorted by order.
    std::vector<Runner> running_;
    size_t walkAt_ = SIZE_MAX;  // the runner being updated; SIZE_MAX outside the walk
    bool runningHoles_ = false;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    // The batch being freed; kept between frames for their room.
    std::vector<GameObject*> flushObjects_;
    std::vector<Component*> flushComponents_;
    std::vector<Component*> flushDying_;
    bool flushing_ = false;
    std::vector<Single> singles_;
    std::vector<uint64_t> uiGenerations_;
    std::vector<uint32_t> closedUiTrees_;
};

template <class T, class Make>
T* Scene::single(Make make) {
    if (auto* t = static_cast<T*>(singleGet(typeKey<T>())); t && !t->destroying()) return t;
    T* made = make();
    // `make` may have made other singles, so the slot is looked up again.
    singleSlot(typeKey<T>()) = made;
    return made;
}

}  // namespace eng
