/*
 * Passes hand-made SDL events to a window::EventPump and checks what the engine and its widgets
 * make of them: pointer events in canvas units, the back key, application notifications, typed
 * text and scrolling. An event goes in through handle() and its effect is checked after the next
 * tick. SDL's text input state is brought up to date separately, by syncTextInput(), so the
 * keyboard tests call it after each change of focus. The signal test at the end needs no engine
 * and raises real signals in the test process.
 */
#include "tests/window/DrawFixture.h"

#include "app/window/EventPump.h"
#include "app/window/QuitSignals.h"

#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <csignal>

namespace {

using Kind = eng::PointerEvent::Kind;

// The position is in window pixels. SDL marks a mouse event it made from a touch with
// SDL_TOUCH_MOUSEID in which; the default of 0 stands for an ordinary mouse.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Unlike the mouse, SDL gives a touch as fractions of the window from 0 to 1, and the id is what
// tells one finger from another.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

SDL_Event keyDown(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

class InputTest : public DrawTest {
protected:
    // What the frame after `events` saw.
    const eng::Input& feed(std::initializer_list<SDL_Event> events) {
        // Each call has a pump of its own and runs one frame, so all the events given together are
        // seen in the same frame. The result refers to the engine's input, so check it before
        // feeding again.
        window::EventPump pump(engine(), display_);
        for (const SDL_Event& e : events) pump.handle(e);
        tick();
        return engine().input();
    }
};

TEST_F(InputTest, MouseAndFingerBecomeThePointerInCanvasUnitsOfALetterboxedWindow) {
    open(1500, 1334);  // the canvas sits 375 pixels in from the left
    // The window is as tall as the canvas, so nothing is scaled and only the bar is taken off: 475
    // - 375 = 100 and 500 - 375 = 125, while y stays as it is.
    const eng::Input& mouse = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 475, 200), mouseButton(SDL_MOUSEBUTTONUP, 500, 210)});
    ASSERT_EQ(mouse.pointerEvents().size(), 2u);
    EXPECT_EQ(mouse.pointerEvents()[0].kind, Kind::Down);
    EXPECT_EQ(mouse.pointerEvents()[0].position, (eng::Vec2{100, 200}));
    EXPECT_EQ(mouse.pointerEvents()[1].kind, Kind::Up);
    EXPECT_EQ(mouse.pointerEvents()[1].position, (eng::Vec2{125, 210}));

    // A finger at the middle of the window; SDL's mouse copy of the touch is not a second press.
    const eng::Input& touch = feed({finger(SDL_FINGERDOWN, 0.5f, 0.5f, 7),
                                    mouseButton(SDL_MOUSEBUTTONDOWN, 750, 667, SDL_TOUCH_MOUSEID),
                                    finger(SDL_FINGERDOWN, 0.6f, 0.5f, 8),  // a second finger is ignored
                                    finger(SDL_FINGERUP, 0.5f, 0.5f, 7)});
    ASSERT_EQ(touch.pointerEvents().size(), 2u);
    EXPECT_EQ(touch.pointerEvents()[0].kind, Kind::Down);
    // Half of 1500 is 750, less the bar of 375 gives 375; half of 1334 is 667.
    EXPECT_EQ(touch.pointerEvents()[0].position, (eng::Vec2{375, 667}));
    EXPECT_EQ(touch.pointerEvents()[1].kind, Kind::Up);
}

TEST_F(InputTest, APressOnTheBarsBesideTheCanvasPressesNothing) {
    open(1500, 1334);
    // 100 is left of the canvas edge at 375, so both the press and the release fall on the bar.
    const eng::Input& in = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 600), mouseButton(SDL_MOUSEBUTTONUP, 100, 600)});
    EXPECT_TRUE(in.pointerEvents().empty());
}

TEST_F(InputTest, EscapeAndThePhoneBackKeyAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        EXPECT_TRUE(feed({keyDown(k)}).keyDown(eng::Key::Back)) << SDL_GetKeyName(k);
    }
    // The frame before this one had the back key down, so this also shows that a press does not
    // linger into the next frame.
    EXPECT_FALSE(feed({keyDown(SDLK_SPACE)}).keyDown(eng::Key::Back));
}

// Writes down the application notifications it hears.
class Listener : public eng::Component {
public:
    // Kept in order of arrival, so one comparison checks the order and catches a notification sent
    // twice.
    std::vector<std::string> heard;
    void onApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void onApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void onApplicationQuit() override { heard.push_back("quit"); }
};

TEST_F(InputTest, TheWindowsLifeReachesTheComponents) {
    auto* listener = engine().createObject("Listener")->addComponent<Listener>();
    feed({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
          windowEvent(SDL_WINDOWEVENT_MINIMIZED), plain(SDL_APP_WILLENTERBACKGROUND),  // one pause for both
          windowEvent(SDL_WINDOWEVENT_RESTORED), plain(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
    EXPECT_FALSE(engine().quitRequested());
    feed({plain(SDL_QUIT)});
    EXPECT_TRUE(engine().quitRequested()) << "closing the window did not ask the game to quit";
}

TEST_F(InputTest, TypingGoesToTheFieldBeingEdited) {
    engine().createObject("EventSystem")->addComponent<eng::EventSystem>();
    eng::GameObject* obj = widget("Name", {100, 100, 400, 80});
    auto* value = obj->addComponent<eng::Text>();
    auto* field = obj->addComponent<eng::InputField>();
    field->setTextComponent(value);
    std::string ended;
    field->onEndEdit().addListener([&ended](const std::string& s) { ended = s; });

    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Bob");
    feed({typed});
    EXPECT_EQ(field->text(), "") << "typing reached a field nobody is editing";

    field->focus();
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Zoë!");
    // All three events land in one frame and must act in order: the text is typed, Backspace takes
    // off the exclamation mark, and Return ends the edit with what is left. The ë before it is two
    // bytes in UTF-8 and must stay whole.
    feed({typed, keyDown(SDLK_BACKSPACE), keyDown(SDLK_RETURN)});
    EXPECT_EQ(field->text(), "Zoë");
    EXPECT_FALSE(field->focused()) << "enter did not end the edit";
    EXPECT_EQ(ended, "Zoë");
}

TEST_F(InputTest, TheKeyboardIsUpExactlyWhileAFieldIsEdited) {
    engine().createObject("EventSystem")->addComponent<eng::EventSystem>();
    eng::GameObject* obj = widget("Name", {100, 100, 400, 80});
    auto* field = obj->addComponent<eng::InputField>();
    window::EventPump pump(engine(), display_);
    tick();
    // The test makes this call itself after each change, as neither focus() nor submit() is
    // expected to switch the keyboard here.
    pump.syncTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
    field->focus();
    pump.syncTextInput();
    EXPECT_TRUE(SDL_IsTextInputActive());
    field->submit();
    pump.syncTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(InputTest, EscapeFirstClosesTheKeyboardThenIsTheBackKey) {
    engine().createObject("EventSystem")->addComponent<eng::EventSystem>();
    auto* field = widget("Name", {100, 100, 400, 80})->addComponent<eng::InputField>();
    window::EventPump pump(engine(), display_);
    field->focus();
    pump.syncTextInput();
    ASSERT_TRUE(SDL_IsTextInputActive());

    pump.handle(keyDown(SDLK_ESCAPE));
    tick();
    pump.syncTextInput();
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(engine().input().keyDown(eng::Key::Back)) << "the game heard the Escape that closed the keyboard";

    // The same key again, but now no field is being edited, so it gets through to the game.
    pump.handle(keyDown(SDLK_ESCAPE));
    tick();
    EXPECT_TRUE(engine().input().keyDown(eng::Key::Back));
}

TEST_F(InputTest, TheWheelScrollsTheScrollViewUnderTheMouse) {
    engine().createObject("EventSystem")->addComponent<eng::EventSystem>();
    eng::GameObject* list = widget("List", {100, 100, 300, 300});
    list->addComponent<eng::Image>();
    auto* scroll = list->addComponent<eng::ScrollView>();
    // The content is 900 tall in a viewport of 300, which leaves 600 to scroll; without that
    // excess the wheel would have nothing to move. Position 1 is the top of the list.
    eng::GameObject* content = widget("Content", {100, 100, 300, 900}, list);
    scroll->setViewport(list->getComponent<eng::RectTransform>());
    scroll->setContent(content->getComponent<eng::RectTransform>());
    ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2;  // toward the player: what is below comes up
    wheel.wheel.y = -2;
    wheel.wheel.mouseX = 600;  // beside the list first
    wheel.wheel.mouseY = 250;
    feed({wheel});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The list spans 100 to 400 across, so 600 missed it and 250 hits it. Only the direction of
    // the scroll is checked, not how far it goes.
    wheel.wheel.mouseX = 250;
    feed({wheel});
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1);
}

TEST(QuitSignalsTest, SigtermAndSigintAskForAQuitInsteadOfEndingTheProcess) {
    for (int sig : {SIGTERM, SIGINT}) {
        window::QuitSignals signals;
        // requested() is static, so on the second pass this also checks that the request left by
        // SIGTERM is gone before SIGINT is raised.
        EXPECT_FALSE(window::QuitSignals::requested());
        // raise() returns only after the handler has run, so the request can be read straight
        // away.
        std::raise(sig);  // with the default action this would end the test program
        EXPECT_TRUE(window::QuitSignals::requested()) << "signal " << sig;
    }
}

}  // namespace
