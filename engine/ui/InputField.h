#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRef.h"

#include <string>
#include <string_view>

namespace eng {

class Text;

// A single-line text entry. A click focuses it; the event system then feeds it
// the frame's typing (insertText, backspace, submit). Editing ends on submit,
// on the back key, on a press anywhere else, or when the field goes away, and
// every end tells the end-of-edit listeners the text.
//
// The displayed Text (`textComponent`, child "Text" by default) holds the
// field's value, so code that writes that Text changes the field as well; the
// `placeholder` (child "Placeholder") is shown while the value is empty.
// Without a text component the field keeps the value itself. The character
// limit counts characters (UTF-8 code points); 0 means none.
class InputField final : public ComponentOf<InputField, Selectable> {
public:
    const std::string& text();
    // Cut to the character limit; tells no listener.
    void setText(std::string_view text);
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

    Text* textComponent();
    void setTextComponent(Text* t);
    Text* placeholder();
    void setPlaceholder(Text* t);

    bool focused() const { return focused_; }
    // Starts editing (when interactable and active).
    void focus();
    // Ends editing and tells the listeners; nothing when not editing.
    void endEdit();

    // Typing, while focused. Control characters (line breaks included) are dropped.
    void insertText(std::string_view utf8);
    void backspace();
    // Enter: ends editing.
    void submit() { endEdit(); }

    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    std::string_view typeName() const override { return "InputField"; }
    void load(const nlohmann::json& settings) override;
    void remap(const std::function<GameObject*(GameObject*)>& map) override;
    void update() override { showPlaceholder(); }
    void onDisable() override;

protected:
    void pointerClick() override { focus(); }

private:
    void store(std::string value);
    void showPlaceholder();

    std::string text_;  // the value when there is no text component
    int characterLimit_ = 0;
    bool focused_ = false;
    UiRef<Text> textComponent_{"Text"};
    UiRef<Text> placeholder_{"Placeholder"};
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace eng
