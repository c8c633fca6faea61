#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

#include <string>
#include <string_view>

// Finds a screen's objects and widgets once, by path under its root, and
// names every one that is missing in the error log.
class UiFinder {
public:
    // `owner` names the screen in the log lines.
    UiFinder(eng::GameObject* root, std::string owner) : root_(root), owner_(std::move(owner)) {}

    eng::GameObject* object(std::string_view path) const;

    template <class W>
    W* widget(std::string_view path) const {
        eng::GameObject* go = object(path);
        W* w = go ? go->getComponent<W>() : nullptr;
        if (go && !w) missingWidget(path);
        return w;
    }

    // Clicks on `button` call `handler` on `self` while it lives.
    template <class T>
    static void onClick(const eng::Weak<eng::Button>& button, T* self, void (T::*handler)()) {
        eng::Button* b = button.get();
        if (!b) return;
        b->onClick().addListener([owner = eng::Weak<T>(self), handler] {
            if (T* t = owner.get()) (t->*handler)();
        });
    }

private:
    void missingWidget(std::string_view path) const;

    eng::GameObject* root_;
    std::string owner_;
};
