/*
 * Translates SDL events into calls on the engine's input. pumpAll() drains the queue through
 * handle(), which sorts by event type; pointer positions pass through toCanvas(), and app events
 * through app(), which also raises the flag that takeAppEvents() hands over. Mouse and finger
 * share one pointer: mouseHeld_ and fingerHeld_ shut each other out, so a Down is followed by
 * moves and an Up from the same source. syncTextInput() works apart from the queue, comparing the
 * focused field with what SDL was last told.
 */
#include "app/window/EventPump.h"

#include "app/window/Display.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <cmath>

namespace window {
namespace {

using Kind = eng::PointerEvent::Kind;

eng::InputField* editedField() {
    auto* es = eng::EventSystem::current();
    return es ? es->focusedField() : nullptr;
}

}  // namespace

void EventPump::pumpAll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

bool EventPump::takeAppEvents() {
    bool any = appEvents_;
    appEvents_ = false;
    return any;
}

// Goes from window units to output pixels, then through the view to canvas units: at 2 pixels per
// window unit, (100, 50) is pixel (200, 100) for the view.
eng::Vec2 EventPump::toCanvas(float windowX, float windowY) const {
    float k = display_.pixelsPerWindowUnit();
    return display_.view().toCanvas({windowX * k, windowY * k});
}

// Half-open, so x 0 is on the canvas and x equal to kWidth is off it. handle() tests presses and
// wheel steps with it; moves and releases pass wherever they land, so a drag that leaves the
// canvas still ends.
bool EventPump::onCanvas(eng::Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < CanvasView::kWidth && p.y < eng::Canvas::height();
}

void EventPump::pointer(int kind, eng::Vec2 canvasPos) {
    engine_.input().pushPointer(static_cast<Kind>(kind), canvasPos);
}

void EventPump::app(int event) {
    engine_.input().pushApp(static_cast<eng::AppEvent>(event));
    appEvents_ = true;
}

// Two causes, one pause: both flags are stored before the early return, but only a change of their
// OR is told. Minimised and then sent to the background gives one Pause, and Resume waits until
// both are false.
void EventPump::setPaused(bool minimised, bool background) {
    minimised_ = minimised;
    background_ = background;
    bool paused = minimised_ || background_;
    if (paused == paused_) return;
    paused_ = paused;
    app(static_cast<int>(paused ? eng::AppEvent::Pause : eng::AppEvent::Resume));
}

void EventPump::key(const SDL_Event& e) {
    SDL_Keycode k = e.key.keysym.sym;
    if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !e.key.repeat) {
        engine_.input().pushKey(eng::Key::Back);
        return;
    }
    // Held backspace repeats, as on a phone's keyboard; a held enter does not.
    if (k == SDLK_BACKSPACE) engine_.input().pushText(eng::TextEvent::Kind::Backspace);
    if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && !e.key.repeat)
        engine_.input().pushText(eng::TextEvent::Kind::Enter);
}

void EventPump::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches come as finger events; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerHeld_) break;
            // A press off the canvas leaves mouseHeld_ false, so its moves and release are dropped
            // too.
            if (eng::Vec2 p = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)); onCanvas(p)) {
                mouseHeld_ = true;
                pointer(static_cast<int>(Kind::Down), p);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseHeld_ && e.motion.which != SDL_TOUCH_MOUSEID)
                pointer(static_cast<int>(Kind::Move),
                        toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouseHeld_ && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                mouseHeld_ = false;
                pointer(static_cast<int>(Kind::Up),
                        toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(display_.window(), &ww, &wh);
            // SDL gives finger positions as fractions of the window: 0.5 across a window 800 units
            // wide is 400.
            eng::Vec2 p = toCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            if (e.type == SDL_FINGERDOWN) {
                // The first finger down is the pointer until it lifts.
                if (fingerHeld_ || mouseHeld_ || !onCanvas(p)) break;
                fingerHeld_ = true;
                finger_ = e.tfinger.fingerId;
                pointer(static_cast<int>(Kind::Down), p);
            } else if (fingerHeld_ && e.tfinger.fingerId == finger_) {
                // Lifting frees the pointer for the next press; another finger already down does
                // not take over, as only a new SDL_FINGERDOWN sets finger_.
                if (e.type == SDL_FINGERUP) fingerHeld_ = false;
                pointer(static_cast<int>(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move), p);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            eng::Vec2 p = toCanvas(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            if (steps != 0 && onCanvas(p)) engine_.input().pushWheel(p, steps);
            break;
        }
        case SDL_KEYDOWN: key(e); break;
        case SDL_TEXTINPUT: engine_.input().pushText(eng::TextEvent::Kind::Type, e.text.text); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: app(static_cast<int>(eng::AppEvent::Focus)); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: app(static_cast<int>(eng::AppEvent::Blur)); break;
                case SDL_WINDOWEVENT_MINIMIZED: setPaused(true, background_); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: setPaused(false, background_); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: setPaused(minimised_, true); break;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(minimised_, false); break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // SDL_QUIT and SDL_APP_TERMINATING may both come; Quit is pushed for the first alone.
            if (!quitAsked_) app(static_cast<int>(eng::AppEvent::Quit));
            quitAsked_ = true;
            break;
        default: break;
    }
}

void EventPump::syncTextInput() {
    eng::InputField* field = editedField();
    // Acts on a change only: a first edited field, or a move to another one, which needs its own
    // rectangle. textInput_ starts true, so a first call without a field switches SDL's text entry
    // off.
    if (field && (!textInput_ || typingInto_.get() != field)) {
        typingInto_ = field;
        eng::Rect r = display_.view().toPixels(eng::RectTransform::rectOf(*field->gameObject()));
        // SDL wants the rectangle in window units, so this undoes the scaling toCanvas() does:
        // pixel 300 at 2 pixels per unit is 150.
        float k = display_.pixelsPerWindowUnit();
        SDL_Rect area{static_cast<int>(r.x / k), static_cast<int>(r.y / k), static_cast<int>(r.width / k),
                      static_cast<int>(r.height / k)};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
        textInput_ = true;
    } else if (!field && textInput_) {
        SDL_StopTextInput();
        textInput_ = false;
        typingInto_ = nullptr;
    }
}

}  // namespace window
