/*
 * Drives the UI widgets as a player would and checks what they report. A fixture holds an engine,
 * a canvas and an event system; its helpers build boxes and buttons, queue pointer events in the
 * engine's input and tick the engine, which delivers them. Tests therefore build, push, run a
 * frame, and then look at click counts, listener logs or widget state. Pointer positions are
 * canvas units from the top-left with y down, and box rects use the same units relative to their
 * parent. Covered are hit order, buttons, toggles and their groups, text entry, scrolling and the
 * copying of widgets.
 */
#include "tests/engine/UiBox.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;
using Kind = PointerEvent::Kind;

namespace {

// The engine made the objects behind canvas and events and keeps them, so these raw pointers are
// not freed here.
struct UiTest : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    EventSystem* events = nullptr;

    void SetUp() override {
        canvas = engine.createObject("UIRoot");
        canvas->addComponent<Canvas>();
        events = engine.createObject("EventSystem")->addComponent<EventSystem>();
    }

    // An object covering `r`, given in its parent's rect with y down from the parent's top-left.
    GameObject* box(const char* name, Rect r, GameObject* parent = nullptr) {
        // A null parent means the fixture's canvas. As rects are relative to the parent, a box
        // inside another is pressed at the sum of both offsets.
        return uiBox(engine, name, r, parent ? parent : canvas);
    }
    // The Image gives a press something to hit: without an enabled graphic that takes raycasts,
    // the press falls through to whatever is below. clicks is captured by reference, so it has to
    // outlive the last click.
    Button* button(const char* name, Rect r, int& clicks, GameObject* parent = nullptr) {
        GameObject* o = box(name, r, parent);
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        b->onClick().addListener([&clicks] { ++clicks; });
        return b;
    }
    // Queues the event and no more; widgets react in the next frame(). Several pushes before one
    // frame are handled in the order they were made.
    void push(Kind k, Vec2 p) { engine.input().pushPointer(k, p); }
    void frame() { engine.tick(1.0f / 60); }
    // Press and release share one frame, and the click has been delivered by the time this
    // returns.
    void tap(Vec2 p) {
        push(Kind::Down, p);
        push(Kind::Up, p);
        frame();
    }
};

TEST_F(UiTest, PressGoesToTheTopmostWidgetThatTakesIt) {
    struct Widget {
        GameObject* obj;
        Image* image;
        Button* button;
        int clicks = 0;
    };
    struct Case {
        const char* name;
        std::function<void(Widget& top, Widget& bottom)> setup;
        int topClicks, bottomClicks;
        bool overUI;
    };
    // A press stops at the topmost active, enabled graphic that takes raycasts, whether or not its
    // button can be clicked; hence both counts are 0 when the top button is disabled or not
    // interactable. Taking the graphic out of the way hands the press to the bottom one. overUI
    // follows the graphics too, so it is false just where both objects are inactive.
    const std::vector<Case> cases = {
        {"top button takes it", [](Widget&, Widget&) {}, 1, 0, true},
        {"image without a button blocks", [](Widget& t, Widget&) { t.button->setEnabled(false); }, 0, 0, true},
        {"non-interactable top still blocks", [](Widget& t, Widget&) { t.button->setInteractable(false); }, 0, 0, true},
        {"top not a raycast target", [](Widget& t, Widget&) { t.image->setRaycastTarget(false); }, 0, 1, true},
        {"top graphic disabled", [](Widget& t, Widget&) { t.image->setEnabled(false); }, 0, 1, true},
        {"top inactive", [](Widget& t, Widget&) { t.obj->setActive(false); }, 0, 1, true},
        {"inactive bottom gets nothing",
         [](Widget& t, Widget& b) {
             t.obj->setActive(false);
             b.obj->setActive(false);
         },
         0, 0, false},
        {"non-interactable bottom gets nothing",
         [](Widget& t, Widget& b) {
             t.obj->setActive(false);
             b.button->setInteractable(false);
         },
         0, 0, true},
    };
    const Vec2 at{150, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Widget bottom, top;
        // With one holder per case a single destroy removes both buttons. Bottom is made first,
        // because the later sibling lies on top.
        GameObject* holder = engine.createObject(c.name, canvas);
        bottom.button = button("Bottom", {100, 100, 100, 100}, bottom.clicks, holder);
        top.button = button("Top", {100, 100, 100, 100}, top.clicks, holder);
        // button() returns just the Button, so the other two pointers are looked up from it before
        // a setup uses them.
        for (Widget* w : {&bottom, &top}) {
            w->obj = w->button->gameObject();
            w->image = w->obj->getComponent<Image>();
        }
        c.setup(top, bottom);
        EXPECT_EQ(EventSystem::pointerOverUI(at), c.overUI);
        tap(at);
        EXPECT_EQ(top.clicks, c.topClicks);
        EXPECT_EQ(bottom.clicks, c.bottomClicks);
        // A frame follows the destroy so that the old pair is gone before the next case puts its
        // buttons on the same spot.
        engine.destroy(holder);
        frame();
    }
}

TEST_F(UiTest, StackingFollowsCanvasOrderThenHierarchy) {
    int popupClicks = 0, hudClicks = 0;
    GameObject* popups = engine.createObject("Popups");  // made first, drawn last
    // Order 10 beats the default order of hud, although hud comes later in the scene. At -1 the
    // same press goes to hud.
    popups->addComponent<Canvas>()->setSortOrder(10);
    GameObject* hud = engine.createObject("Hud");
    hud->addComponent<Canvas>();
    button("Close", {0, 0, 300, 300}, popupClicks, popups);
    button("Tap", {0, 0, 300, 300}, hudClicks, hud);
    tap({10, 10});
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(hudClicks, 0);
    popups->getComponent<Canvas>()->setSortOrder(-1);
    tap({10, 10});
    EXPECT_EQ(hudClicks, 1);
    // Equal orders go by scene order, which a move changes.
    popups->getComponent<Canvas>()->setSortOrder(0);
    // With equal orders the later root lies on top, which would be hud. Moving hud to the front
    // makes popups the later one, so Close gets its second click.
    hud->setSiblingIndex(0);
    tap({10, 10});
    EXPECT_EQ(popupClicks, 2);

    // A child draws over its parent; a label inside a button passes the press up to it.
    int outer = 0, inner = 0;
    Button* panel = button("Panel", {400, 400, 300, 300}, outer);
    button("Inner", {0, 0, 100, 100}, inner, panel->gameObject());
    // On the canvas the label covers y 600 to 700, so it is what the press at (450, 650) hits. It
    // has no Selectable of its own, and the click climbs to the panel. (450, 450) lies on Inner,
    // which keeps its click to itself.
    GameObject* label = box("Label", {0, 200, 300, 100}, panel->gameObject());
    label->addComponent<Text>()->setRaycastTarget(true);
    tap({450, 450});
    tap({450, 650});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);
    // The two lookups answer differently for one point: widgetAt() gives the graphic that was hit,
    // selectableAt() the Selectable that would react, here the label's parent.
    EXPECT_EQ(EventSystem::widgetAt({450, 650}), label->getComponent<Text>());
    EXPECT_EQ(EventSystem::selectableAt({450, 650}), panel);
}

// The renderer and the event system find a widget by its Selectable flag: every kind of widget,
// and a copy of one, must carry it, and nothing else may.
TEST_F(UiTest, EveryWidgetAndNothingElseIsFoundAsASelectable) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> add;
        bool selectable;
    };
    const Case cases[] = {
        {"a button", [](GameObject* o) { o->addComponent<Button>(); }, true},
        {"a toggle", [](GameObject* o) { o->addComponent<Toggle>(); }, true},
        {"an input field", [](GameObject* o) { o->addComponent<InputField>(); }, true},
        {"an image", [](GameObject* o) { o->addComponent<Image>(); }, false},
        {"a text over a canvas", [](GameObject* o) { o->addComponent<Text>(), o->addComponent<Canvas>(); }, false},
    };
    for (const Case& k : cases) {
        GameObject* o = box(k.what, {0, 0, 100, 100});
        k.add(o);
        GameObject* copy = engine.instantiate(*o, canvas);
        for (GameObject* g : {o, copy}) {
            Selectable* s = g->getComponent<Selectable>();
            EXPECT_EQ(s != nullptr, k.selectable) << k.what << (g == copy ? " (copied)" : "");
            // EXPECT lets the test go on after a mismatch, so a null has to be kept away from the
            // next check.
            if (s) {
                // Fails if the copy still led back to the Selectable of the object it was made
                // from.
                EXPECT_EQ(s->gameObject(), g) << k.what;
            }
        }
    }
    // A class below Selectable is still told by its own type.
    GameObject* t = box("toggle", {0, 0, 100, 100});
    t->addComponent<Toggle>();
    // Button and Toggle share the Selectable flag, so a lookup that went by the flag alone would
    // hand a Toggle to code asking for a Button.
    EXPECT_EQ(t->getComponent<Button>(), nullptr);
    EXPECT_NE(t->getComponent<Toggle>(), nullptr);
}

TEST_F(UiTest, ClickFiresOnlyOnReleaseOverTheSameWidget) {
    int aClicks = 0, bClicks = 0;
    Button* a = button("A", {0, 0, 100, 100}, aClicks);
    button("B", {200, 0, 100, 100}, bClicks);

    // Spread over three frames to see the state between the events: held after the press, let go
    // once the pointer leaves, and no click for A or B at the release.
    push(Kind::Down, {50, 50});
    frame();
    EXPECT_TRUE(a->pressed());
    EXPECT_EQ(aClicks, 0);  // nothing until the release
    push(Kind::Move, {250, 50});
    frame();
    EXPECT_FALSE(a->pressed());  // the pointer left it
    push(Kind::Up, {250, 50});
    frame();
    EXPECT_EQ(aClicks, 0);
    EXPECT_EQ(bClicks, 0);  // released on B, pressed elsewhere

    // Leaving and coming back before the release still clicks.
    push(Kind::Down, {50, 50});
    // Both moves are handled within one frame, and pressed() goes by where the pointer ended up:
    // (60, 60) is back on A.
    push(Kind::Move, {250, 50});
    push(Kind::Move, {60, 60});
    frame();
    EXPECT_TRUE(a->pressed());
    push(Kind::Up, {60, 60});
    frame();
    EXPECT_EQ(aClicks, 1);
    EXPECT_FALSE(a->pressed());

    // A widget that goes away while held clicks nothing.
    push(Kind::Down, {50, 50});
    frame();
    // By the release the button is active again but no longer interactable. The pointer is still
    // over it, yet the count stays at the 1 from the part before.
    a->gameObject()->setActive(false);
    a->gameObject()->setActive(true);
    a->setInteractable(false);
    push(Kind::Up, {50, 50});
    frame();
    EXPECT_EQ(aClicks, 1);
}

TEST_F(UiTest, ToggleNotifiesOnlyRealChanges) {
    GameObject* row = box("Toggle", {0, 0, 100, 100});
    row->addComponent<Image>();
    auto* toggle = row->addComponent<Toggle>();
    GameObject* mark = box("Checkmark", {0, 0, 50, 50}, row);
    auto* check = mark->addComponent<Image>();
    // From here on the toggle enables and disables this image to show its value.
    toggle->setGraphic(check);
    std::vector<bool> heard;
    toggle->onValueChanged().addListener([&](bool on) { heard.push_back(on); });

    toggle->setIsOn(false);  // already off
    EXPECT_TRUE(heard.empty());
    toggle->setIsOn(true);
    toggle->setIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(check->enabled());
    // The quiet setter skips the listeners but still has to update the graphic.
    toggle->setIsOnWithoutNotify(false);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(check->enabled());

    // Both taps land on the same spot and just the first gets through, so heard ends with one
    // entry from setIsOn(true) and one from this tap.
    tap({10, 10});
    EXPECT_TRUE(toggle->isOn());
    toggle->setInteractable(false);
    tap({10, 10});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

// Choosing a row first turns off the one that was on. When the chosen row's listeners run, no
// other row is on any more, so they can rely on the group being settled.
TEST_F(UiTest, ToggleGroupTurnsOthersOffAndTellsTheChosenOneLast) {
    GameObject* list = box("List", {0, 0, 300, 300});
    auto* group = list->addComponent<ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Toggle*> rows;
    for (int i = 0; i < 3; ++i) {
        std::string name = "Row" + std::to_string(i);
        GameObject* row = box("Row", {0, 100.0f * i, 300, 100}, list);
        row->addComponent<Image>();
        auto* t = row->addComponent<Toggle>();
        t->setGroup(group);
        // name is captured by value because it is local to the loop and gone by the time the
        // toggle calls.
        t->onValueChanged().addListener([&log, name](bool on) { log.push_back(name + (on ? " on" : " off")); });
        rows.push_back(t);
    }
    // This change is told as well, so the log is cleared before the part under test.
    rows[0]->setIsOn(true);
    log.clear();

    tap({10, 150});  // row 1
    EXPECT_EQ(log, (std::vector<std::string>{"Row0 off", "Row1 on"}));
    EXPECT_FALSE(rows[0]->isOn());

    log.clear();
    tap({10, 150});  // a click cannot empty the group
    EXPECT_TRUE(rows[1]->isOn());
    EXPECT_TRUE(log.empty());

    // With switching off allowed, the same tap that did nothing before turns row 1 off and leaves
    // nothing chosen.
    group->setAllowSwitchOff(true);
    tap({10, 150});
    EXPECT_FALSE(group->anyOn());
}

TEST_F(UiTest, InputFieldEditsUntilSubmitOrAPressElsewhere) {
    GameObject* fieldObj = box("InputField", {0, 0, 400, 80});
    fieldObj->addComponent<Image>();
    auto* field = fieldObj->addComponent<InputField>();
    // Nothing hands these two labels to the field; it finds them among its children and shows its
    // text in one and the hint in the other.
    auto* shown = box("Text", {0, 0, 400, 80}, fieldObj)->addComponent<Text>();
    auto* placeholder = box("Placeholder", {0, 0, 400, 80}, fieldObj)->addComponent<Text>();
    int okClicks = 0;
    button("Ok", {0, 500, 100, 100}, okClicks);
    std::vector<std::string> log;
    field->onEndEdit().addListener([&](const std::string& s) { log.push_back("end " + s); });
    field->setCharacterLimit(5);

    // The text is dropped, not kept for later: what the field holds after it gets the focus starts
    // with Bo.
    field->insertText("ignored");  // not focused yet
    tap({10, 10});
    ASSERT_TRUE(field->focused());
    EXPECT_EQ(events->focusedField(), field);
    // The line break is left out, so this uses three of the five characters allowed.
    field->insertText("Bo\nb");
    // The literal is split because c is a hex digit and would be read as part of the escape before
    // it. The limit counts characters, not bytes: é and c fill the last two places, though the
    // text is then six bytes long.
    field->insertText("\xC3\xA9" "clair");  // "éclair": only two more characters fit
    EXPECT_EQ(field->text(), "Bob\xC3\xA9" "c");
    EXPECT_EQ(shown->text(), field->text());
    field->backspace();
    field->backspace();  // the two-byte é goes whole
    EXPECT_EQ(field->text(), "Bob");
    field->submit();
    EXPECT_EQ(log, (std::vector<std::string>{"end Bob"}));
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(events->focusedField(), nullptr);

    // A press on another widget ends the edit before that widget's click.
    tap({10, 10});
    button("Spy", {0, 700, 10, 10}, okClicks);
    // This second listener notes the click count at the moment the edit ends. It logs 0 while
    // okClicks is 1 after the tap, which proves the order. The first \"end Bob\" in the log is
    // still the one from submit().
    field->onEndEdit().addListener([&](const std::string&) { log.push_back("ok clicks " + std::to_string(okClicks)); });
    tap({50, 550});
    EXPECT_EQ(log, (std::vector<std::string>{"end Bob", "end Bob", "ok clicks 0"}));
    EXPECT_EQ(okClicks, 1);

    // The displayed text is the value: clearing it clears the field and shows the placeholder.
    EXPECT_FALSE(placeholder->enabled());
    shown->setText("");
    frame();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(UiTest, TypingGoesToTheFocusedFieldInTheOrderTyped) {
    std::vector<std::string> ended;
    auto field = [&](const char* name, Rect r) {
        GameObject* o = box(name, r);
        o->addComponent<Image>();
        auto* f = o->addComponent<InputField>();
        // The brackets matter: \" \" + s makes a std::string first, whereas name + \" \" would add
        // two char pointers, which does not compile.
        f->onEndEdit().addListener([&ended, name](const std::string& s) { ended.push_back(name + (" " + s)); });
        return f;
    };
    InputField* a = field("A", {0, 0, 400, 80});
    InputField* b = field("B", {0, 200, 400, 80});
    // Backspace and Enter carry no text, hence the empty default. Like pointer events, these wait
    // in the input until the next frame.
    auto typed = [this](TextEvent::Kind k, std::string_view text = {}) { engine.input().pushText(k, text); };

    // Text typed without a focused field is thrown away, not held back: A later ends up as Zoë
    // with no trace of it.
    typed(TextEvent::Kind::Type, "nobody");  // no field is being edited
    frame();
    EXPECT_EQ(a->text(), "");

    // The press of a frame focuses the field before that frame's typing.
    push(Kind::Down, {10, 10});
    push(Kind::Up, {10, 10});
    // Worked off in the order queued: Zoe, less its e, plus ë, makes Zoë. Enter ends the edit in
    // the middle of the frame, so the text after it finds no field.
    typed(TextEvent::Kind::Type, "Zoe");
    typed(TextEvent::Kind::Backspace);
    typed(TextEvent::Kind::Type, "\xC3\xAB");
    typed(TextEvent::Kind::Enter);
    typed(TextEvent::Kind::Type, "late");  // after enter: nobody's
    frame();
    EXPECT_EQ(a->text(), "Zo\xC3\xAB");
    EXPECT_FALSE(a->focused());
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(ended, (std::vector<std::string>{"A Zo\xC3\xAB"}));

    // B gets the focus in one frame and the text in the next. A has ended its edit and keeps what
    // it had.
    tap({10, 210});
    typed(TextEvent::Kind::Type, "Bo");
    frame();
    EXPECT_EQ(b->text(), "Bo");
    EXPECT_EQ(a->text(), "Zo\xC3\xAB");
}

TEST_F(UiTest, TheBackKeyFirstEndsTheEditThenReachesTheGame) {
    auto* field = box("Name", {0, 0, 400, 80})->addComponent<InputField>();
    field->gameObject()->addComponent<Image>();
    std::vector<std::string> ended;
    field->onEndEdit().addListener([&ended](const std::string& s) { ended.push_back(s); });
    tap({10, 10});
    ASSERT_TRUE(field->focused());

    // Both wait for the same frame. The text goes in before the edit ends, so the listener hears
    // Al, and the key is used up by ending the edit.
    engine.input().pushText(TextEvent::Kind::Type, "Al");
    engine.input().pushKey(Key::Back);
    frame();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Al"}));
    EXPECT_FALSE(engine.input().keyDown(Key::Back)) << "the back key that closed the keyboard reached the game";

    // With no field being edited the key goes straight through to the game.
    engine.input().pushKey(Key::Back);
    frame();
    EXPECT_TRUE(engine.input().keyDown(Key::Back));

    // Two in one frame: the first closes the keyboard, the second is the back key.
    tap({10, 10});
    // Presses are taken one by one, not as a single key state: the edit uses up one, and the other
    // still counts as down in the same frame.
    engine.input().pushKey(Key::Back);
    engine.input().pushKey(Key::Back);
    frame();
    EXPECT_FALSE(field->focused());
    EXPECT_TRUE(engine.input().keyDown(Key::Back));
}

TEST_F(UiTest, ScrollViewFollowsDragAndWheelWithinItsEdges) {
    GameObject* sv = box("Scroll View", {100, 200, 400, 600});
    sv->addComponent<Image>();
    auto* scroll = sv->addComponent<ScrollView>();
    GameObject* viewport = box("Viewport", {0, 0, 400, 600}, sv);
    // The mask clips presses as well as drawing: a row outside the viewport cannot be hit.
    viewport->addComponent<RectMask>();
    GameObject* content = engine.createObject("Content", viewport);
    // Set up by hand, as uiBox() pins both anchors to one corner. The content instead stretches
    // over the viewport's width of 400 and hangs from its top edge.
    auto* crt = content->addComponent<RectTransform>();
    crt->setAnchorMin({0, 1});
    crt->setAnchorMax({1, 1});
    crt->setPivot({0.5f, 1});
    crt->setSizeDelta({0, 1600});  // 1000 more than the viewport shows
    int rowClicks = 0, farClicks = 0;
    button("Row", {0, 0, 400, 100}, rowClicks, content);
    button("Far", {0, 1000, 400, 100}, farClicks, content);
    std::vector<float> heard;
    scroll->onValueChanged().addListener([&](Vec2 v) { heard.push_back(v.y); });

    // Vertically 1 means the top of the content and 0 its bottom, so scrolling down lowers the
    // value.
    EXPECT_EQ(scroll->normalizedPosition(), (Vec2{0, 1}));
    // Far spans y 1200 to 1300 on the canvas, while the viewport ends at 800.
    EXPECT_EQ(EventSystem::selectableAt({300, 1250}), nullptr);  // the far row is clipped away

    // A drag that starts on a row scrolls and clicks nothing, though the row
    // travels with the pointer and is still under it at the release.
    push(Kind::Down, {300, 250});
    push(Kind::Move, {300, 240});
    push(Kind::Move, {300, 220});
    push(Kind::Up, {300, 220});
    frame();
    EXPECT_EQ(rowClicks, 0);
    // One call for each move. The pointer went up 30 in total, so the position is 1 - 30 / 1000 =
    // 0.97 and the top of the content is at 200 - 30 = 170.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard.back(), 0.97f, 1e-5f);
    EXPECT_NEAR(crt->rect().y, 170, 1e-3f);
    // Row now spans y 170 to 270. A press that does not drag clicks it as usual, so the earlier
    // drag leaves nothing behind.
    tap({300, 220});
    EXPECT_EQ(rowClicks, 1);

    // Dragging past the end stops at the edge and then tells nothing more.
    heard.clear();
    // The first move goes far beyond the 1000 units there are and is held at the end, position 0.
    // The second changes nothing, so a single value is heard.
    push(Kind::Down, {300, 700});
    push(Kind::Move, {300, -5000});
    push(Kind::Move, {300, -6000});
    push(Kind::Up, {300, -6000});
    frame();
    EXPECT_EQ(heard, (std::vector<float>{0}));
    tap({300, 250});  // the far row is at the top of the view now
    EXPECT_EQ(farClicks, 1);

    heard.clear();
    // The view is already at 0, and setting the position it has is no change.
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_TRUE(heard.empty());
    engine.input().pushWheel({300, 500}, 1);  // one step up: 40 units of 1000
    frame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard.back(), 0.04f, 1e-5f);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(crt->rect().y, 200, 1e-3f);
    heard.clear();
    // The setter does tell listeners when the position changes, so the single 0.5 comes from this
    // line. The wheel at (700, 100) lies outside the view, which covers x 100 to 500 and y 200 to
    // 800, and adds nothing.
    scroll->setVerticalNormalizedPosition(0.5f);
    engine.input().pushWheel({700, 100}, 1);  // beside the view
    frame();
    EXPECT_EQ(heard, (std::vector<float>{0.5f}));
    scroll->setVerticalNormalizedPosition(1);

    // Content that fits does not move.
    crt->setSizeDelta({0, 300});
    heard.clear();
    // Content of 300 in a viewport of 600 leaves no distance to scroll, so the drag must neither
    // move it off the top edge nor tell anyone.
    scroll->drag({0, -100});
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(crt->rect().y, 200, 1e-3f);
}

TEST_F(UiTest, AnotherEventSystemTakesOverWhenTheCurrentOneGoes) {
    int clicks = 0;
    button("B", {0, 0, 100, 100}, clicks);
    GameObject* sceneOwn = engine.createObject("SceneEvents");
    auto* second = sceneOwn->addComponent<EventSystem>();
    // The event system added last is the current one; the fixture's own stays in the scene
    // meanwhile.
    EXPECT_EQ(EventSystem::current(), second);
    engine.destroy(sceneOwn);
    // Once the frame has passed, the earlier one has to be current again, or the tap below would
    // reach no button.
    frame();
    EXPECT_EQ(EventSystem::current(), events);
    tap({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, CopiesKeepSettingsButNotListeners) {
    GameObject* row = box("Row", {0, 0, 100, 100});
    auto* group = row->addComponent<ToggleGroup>();
    GameObject* item = box("Item", {0, 0, 100, 100}, row);
    item->addComponent<Image>();
    auto* toggle = item->addComponent<Toggle>();
    toggle->setGroup(group);
    // Both settings differ from what a new Toggle starts with, so a copy that merely began afresh
    // would fail the checks.
    toggle->setIsOnWithoutNotify(true);
    toggle->setInteractable(false);
    toggle->onValueChanged().addListener([](bool) {});
    int clicks = 0;
    button("Buy", {0, 0, 10, 10}, clicks, row);

    GameObject* copy = engine.instantiate(*row, canvas);
    // Children of the copy are looked up by name, so the names have to be carried over too.
    auto* t = copy->find("Item")->getComponent<Toggle>();
    EXPECT_TRUE(t->isOn());
    EXPECT_FALSE(t->interactable());
    // The source toggle and Buy have one listener each, and neither comes along. Whoever makes a
    // copy has to connect its listeners anew.
    EXPECT_EQ(t->onValueChanged().listenerCount(), 0u);
    EXPECT_EQ(copy->find("Buy")->getComponent<Button>()->onClick().listenerCount(), 0u);
    // The group sits inside the copied tree, so the reference has to be turned to its counterpart
    // there. Otherwise the copied toggle would answer to the group of the original row.
    EXPECT_EQ(t->group(), copy->getComponent<ToggleGroup>());  // the copy's own group
}

}  // namespace
