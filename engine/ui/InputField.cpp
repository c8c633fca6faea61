/*
 * Edits a single string that lives in the text component when one is found and in `text_`
 * otherwise. Typing and deleting read the value through text(), change a copy and write it back
 * through store(), which also refreshes the placeholder. Both work only between focus() and
 * endEdit(), which keep `focused_` and the event system's focused field in step.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/JsonRead.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

const std::string& InputField::text() {
    if (Text* t = textComponent()) return t->text();
    return text_;
}

void InputField::setText(std::string_view text) {
    if (characterLimit_ > 0) text = Utf8::firstChars(text, static_cast<size_t>(characterLimit_));
    store(std::string(text));
}

void InputField::store(std::string value) {
    if (Text* t = textComponent()) {
        t->setText(value);
    } else {
        text_ = std::move(value);
    }
    showPlaceholder();
}

Text* InputField::textComponent() {
    if (!gameObject()) return nullptr;
    Text* t = textComponent_.get(*gameObject());
    // What the player types is shown as typed, never read as colour tags.
    if (t) t->setRichText(false);
    return t;
}

void InputField::setTextComponent(Text* t) {
    // Read before the swap, since text() looks in whichever component is current; the value then
    // moves to the new one.
    std::string keep = text();
    textComponent_.set(t);
    store(std::move(keep));
}

void InputField::setPlaceholder(Text* t) { placeholder_.set(t); }

Text* InputField::placeholder() { return gameObject() ? placeholder_.get(*gameObject()) : nullptr; }

void InputField::showPlaceholder() {
    if (Text* p = placeholder()) p->setEnabled(text().empty());
}

void InputField::focus() {
    if (focused_ || !interactable() || !isActiveAndEnabled()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->setFocused(this);
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared first, so a nested endEdit() from the calls below returns at once and listeners hear
    // of one end only.
    focused_ = false;
    // Another field may hold the focus by now, and that one must not be cleared.
    if (EventSystem* es = EventSystem::current(); es && es->focusedField() == this) es->setFocused(nullptr);
    std::string value = text();  // a listener may change the field
    onEndEdit_.invoke(value);
}

void InputField::insertText(std::string_view utf8) {
    if (!focused_) return;
    std::string value = text();
    for (char c : utf8) {
        auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, which keeps multi-byte UTF-8 characters whole.
        if (u < 0x20 || u == 0x7F) continue;
        value += c;
    }
    // The limit is applied to the joined value: with limit 3, "ab" plus "cd" becomes "abc".
    setText(value);
}

void InputField::backspace() {
    if (!focused_) return;
    std::string value = text();
    while (!value.empty() && Utf8::isContinuation(value.back())) value.pop_back();
    // The loop removed the trailing continuation bytes and this removes the lead byte: for C3 A9,
    // A9 goes there and C3 here.
    if (!value.empty()) value.pop_back();
    store(std::move(value));
}

void InputField::onDisable() {
    Selectable::onDisable();
    endEdit();
}

void InputField::load(const nlohmann::json& settings) {
    Selectable::load(settings);
    jsonread::integer(settings, "characterLimit", characterLimit_);
    if (characterLimit_ < 0) characterLimit_ = 0;
    std::string path;
    jsonread::text(settings, "textComponent", path);
    if (!path.empty()) textComponent_.setPath(path);
    path.clear();
    jsonread::text(settings, "placeholder", path);
    if (!path.empty()) placeholder_.setPath(path);
}

void InputField::remap(const std::function<GameObject*(GameObject*)>& map) {
    Selectable::remap(map);
    textComponent_.remap(map);
    placeholder_.remap(map);
}

}  // namespace eng
