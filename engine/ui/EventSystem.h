#pragma once
#include "engine/scene/Component.h"
#include "engine/Input.h"
#include "engine/scene/Object.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiTree.h"

#include <string_view>
#include <vector>

namespace eng {

class Graphic;
class InputField;
class ScrollView;
class Selectable;

// Sends the frame's input to the UI. It lives as a component on a scene
// object (by convention the root "EventSystem"); the one enabled last is the
// current one (when it goes, another that is still on takes over), and the
// engine hands it each frame's input in the input phase, right after the
// input snapshot and before any component update: the pointer first, then
// the typing, the wheel and the back key.
//
// A press goes to the topmost graphic under the pointer that takes presses
// (UiTree order) and from there to the nearest enabled Selectable on that
// object or above it; a graphic with no selectable above it still blocks
// everything below. A click fires on release when the pointer is over the
// same selectable again and it is still interactable. A press inside a scroll
// view that moves further than the drag threshold becomes a drag of the
// scroll view and clicks nothing. A press anywhere but on the focused input
// field ends its editing first.
//
// Typing goes to the focused input field and is dropped when there is none.
// The wheel scrolls the scroll view under its point. A back key while a field
// is edited ends the editing and goes no further, as a phone's back key first
// closes the keyboard; the next one reaches the game.
//
// The static queries look at the current engine's scene and work without an
// EventSystem object.
class EventSystem final : public Component {
public:
    static EventSystem* current();
    // From Engine::tick: runs the frame's input through the current event system.
    static void dispatchFrame(Engine& engine);

    // The topmost graphic at `pos` that takes presses, or nullptr.
    static Graphic* widgetAt(Vec2 pos);
    // Whether a press at `pos` lands on the UI (and so not on the world below).
    static bool pointerOverUI(Vec2 pos) { return widgetAt(pos) != nullptr; }
    // The selectable a press at `pos` would reach; nullptr when there is none or
    // a graphic without one is on top.
    static Selectable* selectableAt(Vec2 pos);
    // The selectable a press on `g` would reach (on it or above it), or nullptr.
    static Selectable* selectableOver(Graphic* g);

    // The field being edited, for the front end's text entry.
    InputField* focusedField() const { return focused_.get(); }
    // Makes `field` the edited one; the one edited before ends its edit.
    void setFocused(InputField* field);

    // Canvas units a press must travel before it turns into a drag.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float d) { dragThreshold_ = d; }

    std::string_view typeName() const override { return "EventSystem"; }
    void load(const nlohmann::json& settings) override;
    void onEnable() override;
    void onDisable() override;

private:
    void process(Input& input);
    void type(const TextEvent& e);
    void wheel(const WheelEvent& e);
    void press(Vec2 pos);
    void move(Vec2 pos);
    void release(Vec2 pos);
    void cancelPress();
    Graphic* hit(Vec2 pos);

    float dragThreshold_ = 10;
    UiTree tree_;
    bool down_ = false;
    bool dragging_ = false;
    Vec2 origin_, last_;
    Weak<Selectable> pressed_;
    Weak<ScrollView> scroll_;
    Weak<InputField> focused_;
};

}  // namespace eng
