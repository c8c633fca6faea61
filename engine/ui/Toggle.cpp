/*
 * Carries each change of the switch to its graphic, its group and its listeners, in that order.
 * Clicks and both setters end in set(), which ignores a repeat of the current state. Loading only
 * stores the state and the paths; start() then brings the graphic into line.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/JsonRead.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before anyone is told, so a listener that reads isOn() or sets the same value again
    // finds the change done.
    isOn_ = on;
    showGraphic();
    // Turning off skips the group, so the set(false) calls that turnOffOthers makes do not start
    // another round.
    if (on)
        if (ToggleGroup* g = group()) g->turnOffOthers(*this, notify);
    if (notify) onValueChanged_.invoke(on);
}

void Toggle::pointerClick() {
    if (isOn_) {
        ToggleGroup* g = group();
        if (g && !g->allowSwitchOff()) return;
    }
    setIsOn(!isOn_);
}

ToggleGroup* Toggle::group() { return gameObject() ? group_.get(*gameObject()) : nullptr; }

void Toggle::setGroup(ToggleGroup* g) { group_.set(g); }

Graphic* Toggle::graphic() { return gameObject() ? graphic_.get(*gameObject()) : nullptr; }

void Toggle::setGraphic(Graphic* g) {
    graphic_.set(g);
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic()) g->setEnabled(isOn_);
}

void Toggle::load(const nlohmann::json& settings) {
    Selectable::load(settings);
    jsonread::boolean(settings, "isOn", isOn_);
    std::string path;
    jsonread::text(settings, "graphic", path);
    if (!path.empty()) graphic_.setPath(path);
    path.clear();
    jsonread::text(settings, "group", path);
    if (!path.empty()) group_.setPath(path);
}

void Toggle::remap(const std::function<GameObject*(GameObject*)>& map) {
    Selectable::remap(map);
    group_.remap(map);
    graphic_.remap(map);
}

}  // namespace eng
