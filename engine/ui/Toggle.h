#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRef.h"

#include <string_view>

namespace eng {

class Graphic;
class ToggleGroup;

// An on/off switch. Listeners hear of a change only when the state really
// changes, whether by a click or by code. Its `graphic` (the check mark) is
// enabled exactly while it is on. In a group, turning one toggle on turns the
// others off first and tells this one last; a click cannot turn off the
// group's last toggle unless the group allows it (code can).
class Toggle final : public ComponentOf<Toggle, Selectable> {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    UiEvent<bool>& onValueChanged() { return onValueChanged_; }

    ToggleGroup* group();
    void setGroup(ToggleGroup* g);
    Graphic* graphic();
    void setGraphic(Graphic* g);

    std::string_view typeName() const override { return "Toggle"; }
    void load(const nlohmann::json& settings) override;
    void remap(const std::function<GameObject*(GameObject*)>& map) override;
    void start() override { showGraphic(); }

protected:
    void pointerClick() override;

private:
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    UiEvent<bool> onValueChanged_;
    UiRef<ToggleGroup> group_;
    UiRef<Graphic> graphic_;
};

}  // namespace eng
