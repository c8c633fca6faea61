#pragma once
#include "game/ui/BaseUI.h"

#include <string>

namespace eng {
class InputField;
}

// The tutorial's naming step: one text field; ending the edit names the player.
class PopName final : public eng::ComponentOf<PopName, BaseUI> {
public:
    eng::Weak<eng::InputField> name;

    std::string_view typeName() const override { return "PopName"; }
    void End(const std::string& name);

protected:
    void Init() override;
};
