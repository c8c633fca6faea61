#pragma once
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// Looks widgets up once by path under a popup's or row's object, logging what
// the scene lacks, and writes to them without caring whether they were found.
class WidgetFinder {
public:
    // `owner` names the looker in the error lines ("PopFans").
    WidgetFinder(eng::GameObject& root, std::string_view owner) : root_(root), owner_(owner) {}

    eng::GameObject* object(std::string_view path) const;
    template <class W>
    W* widget(std::string_view path) const {
        eng::GameObject* go = object(path);
        W* w = go ? go->getComponent<W>() : nullptr;
        if (go && !w) missingWidget(path);
        return w;
    }

    static void setText(const eng::Weak<eng::Text>& t, std::string_view s);
    // Clamped to [0, 1]; not a number shows `notANumber` (a full bar unless asked).
    static void setFill(const eng::Weak<eng::Image>& i, float amount, float notANumber = 1.0f);
    static void show(const eng::Weak<eng::GameObject>& go, bool on);
    template <class W>
    static void show(const eng::Weak<W>& w, bool on) {
        if (W* x = w.get()) x->gameObject()->setActive(on);
    }

    // Every raise of `event` calls `handler` on `self` while it lives: a
    // listener never outlives what it calls.
    template <class T, class... Args>
    static void listen(eng::UiEvent<Args...>& event, T* self, void (T::*handler)(Args...)) {
        event.addListener([owner = eng::Weak<T>(self), handler](Args... args) {
            if (T* t = owner.get()) (t->*handler)(args...);
        });
    }
    // Clicks on `button` call `handler` on `self` while it lives.
    template <class T>
    static void onClick(const eng::Weak<eng::Button>& button, T* self, void (T::*handler)()) {
        if (eng::Button* b = button.get()) listen(b->onClick(), self, handler);
    }
    // The same for a toggle's or a scroll view's changes of value.
    template <class W, class T, class V>
    static void onChange(const eng::Weak<W>& widget, T* self, void (T::*handler)(V)) {
        if (W* w = widget.get()) listen(w->onValueChanged(), self, handler);
    }

private:
    void missingWidget(std::string_view path) const;

    eng::GameObject& root_;
    std::string owner_;
};
