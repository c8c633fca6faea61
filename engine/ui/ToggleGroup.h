#pragma once
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace eng {

class Toggle;

// Makes its toggles a one-choice set. The members are the toggles in the scene
// whose group is this one, active or not; they are looked up when needed, so
// toggles may join and leave without telling the group.
class ToggleGroup final : public ComponentOf<ToggleGroup> {
public:
    // Whether a click may turn the last toggle that is on off.
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    void members(std::vector<Toggle*>& out);
    bool anyOn();
    // Turns every other member off; each one that changes is told when `notify`.
    void turnOffOthers(Toggle& keep, bool notify);

    std::string_view typeName() const override { return "ToggleGroup"; }
    void load(const nlohmann::json& settings) override;

private:
    bool allowSwitchOff_ = false;
};

}  // namespace eng
