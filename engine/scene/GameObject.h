#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class Engine;

// A named node of the scene tree. Objects are owned by their parent (or by the
// scene when they are roots); create them through Scene::createObject.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // True once Destroy was called; the object is freed at the end of the frame.
    bool destroying() const { return destroying_; }
    bool persistent() const { return persistent_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Re-parents under `p` (nullptr: becomes a root), keeping the world pose when asked.
    void setParent(GameObject* p, bool keepWorldPose = true);
    bool isChildOf(const GameObject* ancestor) const;

    // Path lookup below this object: "A/B/C"; a segment "B[2]" picks the third child named B.
    GameObject* find(std::string_view path) const { return lookUp(path, false); }
    // The same, but only an object that is active in the hierarchy and not being destroyed:
    // the walk stops at the first object on the way that is neither.
    GameObject* findShown(std::string_view path) const { return lookUp(path, true); }
    // Full path from the root, "UIRoot/Panel/Top".
    std::string path() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = cast<T>(c.get()); t && !componentGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls every handler that a component of this object registered for `event`.
    void sendEvent(std::string_view event);

    // A UI walk keeps what it collected for a tree (a canvas and what hangs below it) for as
    // long as the tree's generation holds (see Scene::openUiTree). It stamps each object it
    // looked at with the tree and its generation; any change to a stamped object (its
    // activity, children, components, layout) starts a new generation of that tree. Changes
    // elsewhere cannot alter what the walk saw, and cost one comparison.
    void markUiSeen(uint32_t tree, uint64_t generation) const {
        uiTree_ = tree;
        uiSeen_ = generation;
    }
    void touchUi();

    // A final type is matched by its exact type, which costs far less than a dynamic_cast. A
    // final ComponentOf<T> is the only class whose exactType is T's: one virtual call, where
    // comparing type_info compares the mangled names whenever the types differ.
    // A class with its own `castFrom` is matched by that.
    template <class T>
    static T* cast(Component* c) {
        if constexpr (requires { { T::castFrom(c) } -> std::same_as<T*>; })
            return T::castFrom(c);
        else if constexpr (std::is_final_v<T> && ownExactType<T>())
            return c->exactType() == T::exactTypeOf() ? static_cast<T*>(c) : nullptr;
        else if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

private:
    template <class T>
    static constexpr bool ownExactType() {
        if constexpr (requires { typename T::Exact; })
            return std::is_same_v<typename T::Exact, T>;
        else
            return false;
    }
    friend class Scene;
    friend class Component;
    Component* attach(std::unique_ptr<Component> c);
    static bool componentGone(const Component* c);
    void refreshActive(bool parentActive);
    void releaseComponent(Component* c);
    GameObject* lookUp(std::string_view path, bool shownOnly) const;
    bool shown() const { return activeInHierarchy_ && !destroying_; }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    // The scene's generations are looked up, not pointed to, and the tree's number sits beside
    // the flags: one more word would move objects into the tweens' block size, and a steady
    // frame would then allocate.
    mutable uint32_t uiTree_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable uint64_t uiSeen_ = 0;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = cast<T>(c.get()); t && !componentGone(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
}

}  // namespace eng
