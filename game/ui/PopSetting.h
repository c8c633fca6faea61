#pragma once
#include "game/ui/BaseUI.h"

#include <string>

namespace eng {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace eng

// Sound effects, music and vibration switches, and the player's name. Every
// change acts at once and goes into the player record; every showing sets the
// switches from the record.
class PopSetting final : public eng::ComponentOf<PopSetting, BaseUI> {
public:
    eng::Weak<eng::Toggle> sfxToggle, musicToggle, vibbationToggle;
    eng::Weak<eng::Button> backBtn;
    eng::Weak<eng::InputField> input;
    eng::Weak<eng::Text> name;       // the placeholder: the current name
    eng::Weak<eng::Text> nameInput;  // what is being typed

    std::string_view typeName() const override { return "PopSetting"; }
    void showUI() override;
    // Sets the switches from the player record.
    void RefreshUI();

    void SfxToggleChanged(bool v);
    void MusicChanged(bool v);
    void VibbationChanged(bool v);
    void CloseUI();
    void ChangeName(const std::string& name);

protected:
    void Init() override;
};
