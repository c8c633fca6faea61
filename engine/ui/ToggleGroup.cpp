/*
 * Finds a group's toggles by searching the whole scene on every call, and turns off all but a
 * chosen one. No member list is kept, so nothing goes stale, but each call costs a walk over every
 * root.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace eng {

void ToggleGroup::members(std::vector<Toggle*>& out) {
    out.clear();
    if (!gameObject()) return;
    std::vector<Toggle*> all;
    for (auto& root : engine().scene().roots()) root->getComponentsInChildren<Toggle>(all, true);
    // group() resolves a path reference if need be, so toggles that were loaded with only a path
    // are matched too.
    for (Toggle* t : all)
        if (t->group() == this) out.push_back(t);
}

bool ToggleGroup::anyOn() {
    std::vector<Toggle*> list;
    members(list);
    return std::any_of(list.begin(), list.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::turnOffOthers(Toggle& keep, bool notify) {
    std::vector<Toggle*> list;
    members(list);
    // Weak: a listener may destroy a row of the list.
    std::vector<Weak<Toggle>> others(list.begin(), list.end());
    for (auto& w : others) {
        Toggle* t = w.get();
        if (!t || t == &keep) continue;
        // A member that is already off returns early from Toggle::set, so its listeners hear
        // nothing.
        if (notify) {
            t->setIsOn(false);
        } else {
            t->setIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::boolean(settings, "allowSwitchOff", allowSwitchOff_);
}

}  // namespace eng
