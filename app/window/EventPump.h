#pragma once
#include "engine/scene/Object.h"
#include "engine/math/Vec2.h"

#include <cstdint>

union SDL_Event;

namespace eng {
class Engine;
class InputField;
}  // namespace eng

namespace window {

class Display;

// Turns SDL's events into the engine's input, between frames: the mouse and
// the first finger are the pointer (in canvas units), Escape and the phone's
// back key are the back key, typed text, backspace and enter are the typing,
// the wheel is wheel steps at the mouse, and the window's life (focus,
// minimised or sent to the background, closed) becomes app events. The engine's
// event system takes them from there.
class EventPump {
public:
    EventPump(eng::Engine& engine, const Display& display) : engine_(engine), display_(display) {}

    // Handles every waiting event.
    void pumpAll();
    void handle(const SDL_Event& e);

    // Minimised or in the background: the game is paused and need not be drawn.
    bool paused() const { return paused_; }
    // Whether an app event was queued since the last call (the game must run a frame to hear it).
    bool takeAppEvents();
    // The player or the system asked to close.
    bool quitAsked() const { return quitAsked_; }

    // Keeps SDL's text entry (the phone keyboard) on exactly while a field is being edited.
    void syncTextInput();

    // Window coordinates (a mouse's or a finger's) to canvas units, as a press is placed.
    eng::Vec2 toCanvas(float windowX, float windowY) const;
    bool onCanvas(eng::Vec2 p) const;

private:
    void pointer(int kind, eng::Vec2 canvasPos);
    void setPaused(bool minimised, bool background);
    void app(int event);
    void key(const SDL_Event& e);

    eng::Engine& engine_;
    const Display& display_;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    int64_t finger_ = 0;
    bool minimised_ = false, background_ = false, paused_ = false;
    bool appEvents_ = false;
    bool quitAsked_ = false;
    bool textInput_ = true;  // SDL starts with it on
    eng::Weak<eng::InputField> typingInto_;
};

}  // namespace window
