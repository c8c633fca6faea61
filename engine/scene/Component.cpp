/*
 * Keeps a component's enabled state in step with its hooks, stores its named event handlers and
 * passes its timed routines to the engine's scheduler with itself as the owner. Most of this
 * depends on the owning object, which GameObject::attach sets; until then, enabling runs no hooks
 * and routine calls do nothing.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace eng {

// A copy belongs to no object yet and keeps no runtime handlers: those are
// bound to the original.
Component::Component(const Component& o) : Object(o), enabled_(o.enabled_), selectable_(o.selectable_) {}

Component::~Component() {
    if (gameObject_ && updateSlot_ != SIZE_MAX) gameObject_->engine().scene().unregisterComponent(this);
}

// Needs an owning object, as engine() does, so neither can be used in a constructor.
Transform& Component::transform() const { return gameObject_->transform(); }

Engine& Component::engine() const { return gameObject_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) gameObject_->touchUi();
    // On an inactive object only the flag changes; refreshActive reads it when the object comes
    // on.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (on) gameObject_->engine().scene().wake(this);
    if (on && !enabledNotified_) {
        // Set before the hook, so an onEnable that disables its own component still gets the
        // matching onDisable.
        enabledNotified_ = true;
        onEnable();
    } else if (!on && enabledNotified_) {
        enabledNotified_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::load(const nlohmann::json& settings) {
    // Writes the flag directly, so no hook runs; a missing or non-boolean entry keeps the current
    // value.
    if (auto it = settings.find("enabled"); it != settings.end() && it->is_boolean()) enabled_ = it->get<bool>();
    if (gameObject_) gameObject_->touchUi();
}

void Component::handleEvent(std::string name, std::function<void()> fn) {
    events_.emplace_back(std::move(name), std::move(fn));
}

bool Component::handlesEvent(std::string_view name) const {
    return std::any_of(events_.begin(), events_.end(), [name](auto& e) { return e.first == name; });
}

void Component::receiveEvent(std::string_view name) {
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i].first == name) events_[i].second();
}

RoutineId Component::startRoutine(Routine routine) {
    if (!gameObject_) return 0;
    return engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    // Passing `this` makes the id of another component's routine a no-op.
    if (gameObject_) engine().routines().stop(id, this);
}

void Component::stopAllRoutines() {
    if (gameObject_) engine().routines().stopOwner(this);
}

}  // namespace eng
