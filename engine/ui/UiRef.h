#pragma once
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// A widget's reference to a component of another object, given in scene files
// as a path: "Viewport/Content" below the owner, "." the owner itself,
// "/UIRoot/Panel" from the scene roots. The path is resolved when first needed,
// so the target may be built after the owner. Code may also set the target
// directly.
template <class T>
class UiRef {
public:
    UiRef() = default;
    explicit UiRef(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    void setPath(std::string path) {
        path_ = std::move(path);
        target_ = {};
    }
    void set(T* target) {
        target_ = target;
        path_.clear();
    }

    // nullptr when unset or when the path names nothing (yet).
    T* get(const GameObject& owner) {
        if (T* t = target_.get()) return t;
        if (path_.empty()) return nullptr;
        GameObject* obj = nullptr;
        if (path_ == ".") {
            obj = const_cast<GameObject*>(&owner);
        } else if (path_.front() == '/') {
            obj = owner.engine().find(std::string_view(path_).substr(1));
        } else {
            obj = owner.find(path_);
        }
        T* t = obj ? obj->template getComponent<T>() : nullptr;
        target_ = t;
        return t;
    }

    // After a subtree copy: a target inside the copied subtree moves to its copy.
    void remap(const std::function<GameObject*(GameObject*)>& map) {
        T* t = target_.get();
        if (!t) return;
        GameObject* moved = map(t->gameObject());
        if (moved != t->gameObject()) target_ = moved->template getComponent<T>();
    }

private:
    std::string path_;
    Weak<T> target_;
};

}  // namespace eng
