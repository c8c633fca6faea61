#pragma once
#include "engine/scene/Object.h"
#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Engine;
class GameObject;
class Transform;

// Base of everything that hangs on a scene object. The engine calls the hooks:
// awake once the object is first active, onEnable/onDisable as it comes and
// goes, start before the first update, update every frame while active and
// enabled, onDestroy before it is freed. Components update in the order they
// were added.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }

    // Name used in scene files; empty for components that scenes cannot name.
    virtual std::string_view typeName() const { return {}; }
    // Reads settings from a scene file entry.
    virtual void load(const nlohmann::json& settings);
    // Copy for Instantiate; nullptr when the component cannot be copied (it is then left out).
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // Whether this is a Selectable, told by a flag: the renderer asks it of every UI item every
    // frame, where a dynamic_cast across the components costs.
    bool selectable() const { return selectable_; }
    // One address per ComponentOf<Derived>: the nearest such class's, nullptr without one.
    virtual const void* exactType() const { return nullptr; }
    // After a subtree copy: maps references into the original subtree onto the copy.
    virtual void remap(const std::function<GameObject*(GameObject*)>& /*map*/) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base does nothing; once it has run, the scene knows this component has no
    // update of its own and stops calling it.
    virtual void update() { ownUpdate_ = false; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*focus*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

    // Registers a handler for a named event sent to this object (animation events such as "Hit").
    void handleEvent(std::string name, std::function<void()> fn);
    bool handlesEvent(std::string_view name) const;
    void receiveEvent(std::string_view name);

    // Starts a timed routine owned by this component and runs it at once up to its
    // first wait. Returns 0 and runs nothing while the object is inactive.
    RoutineId startRoutine(Routine routine);
    // Stops a routine this component started; nothing if it has already ended.
    void stopRoutine(RoutineId id);
    // Stops every routine this component started.
    void stopAllRoutines();

protected:
    void markSelectable() { selectable_ = true; }  // by Selectable alone

private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable delivered and not yet matched by onDisable
    bool destroying_ = false;
    bool selectable_ = false;
    bool ownUpdate_ = true;         // false once the base update ran
    bool running_ = false;          // in the scene's list of components to update
    mutable bool routineOwner_ = false;  // may own routines: set when one starts, cleared once all are stopped
    size_t updateSlot_ = SIZE_MAX;
    uint64_t order_ = 0;            // when it was added to the scene, for the update order
    std::vector<std::pair<std::string, std::function<void()>>> events_;
};

// Gives a component a copy for Instantiate through its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    using Exact = Derived;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const void* exactType() const override { return exactTypeOf(); }
    static const void* exactTypeOf() { return &kExactType; }

private:
    static constexpr char kExactType = 0;
};

}  // namespace eng
