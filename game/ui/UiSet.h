#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

#include <string>

// Writes to widgets that may be missing from the scene (already logged when
// they were looked up): showing, hiding, texts.
class UiSet {
public:
    template <class W>
    static void active(const eng::Weak<W>& w, bool on) {
        if (W* x = w.get()) x->gameObject()->setActive(on);
    }
    static void active(const eng::Weak<eng::GameObject>& w, bool on) {
        if (eng::GameObject* go = w.get()) go->setActive(on);
    }
    static void text(const eng::Weak<eng::Text>& t, const std::string& s) {
        if (eng::Text* x = t.get()) x->setText(s);
    }
};
