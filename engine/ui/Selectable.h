#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiRef.h"

#include <functional>

namespace eng {

class EventSystem;
class Graphic;

// Base of the widgets that take a click (Button, Toggle, InputField). The event
// system sends a press to the selectable on or above the topmost graphic under
// the pointer; a non-interactable one swallows the press and does nothing.
class Selectable : public Component {
public:
    Selectable() { markSelectable(); }
    // What GameObject::getComponent<Selectable> tests: a flag rather than a dynamic_cast.
    static Selectable* castFrom(Component* c) { return c->selectable() ? static_cast<Selectable*>(c) : nullptr; }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Held down by the pointer, which is still over it: for the renderer.
    bool pressed() const { return pressed_; }

    // The graphic that shows the widget's state: the one set, else the first on this object.
    Graphic* targetGraphic();
    void setTargetGraphic(Graphic* g);

    void load(const nlohmann::json& settings) override;
    void remap(const std::function<GameObject*(GameObject*)>& map) override;
    void onDisable() override { pressed_ = false; }

protected:
    // A press and release over this widget while it is interactable.
    virtual void pointerClick() = 0;

private:
    friend class EventSystem;

    bool interactable_ = true;
    bool pressed_ = false;
    UiRef<Graphic> targetGraphic_;
};

}  // namespace eng
