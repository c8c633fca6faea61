#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string_view>

namespace eng {

// A click fires when the pointer is pressed and released over the button.
class Button final : public ComponentOf<Button, Selectable> {
public:
    UiEvent<>& onClick() { return onClick_; }

    std::string_view typeName() const override { return "Button"; }

protected:
    void pointerClick() override { onClick_.invoke(); }

private:
    UiEvent<> onClick_;
};

}  // namespace eng
