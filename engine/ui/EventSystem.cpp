/*
 * Turns a frame's pointer, text and wheel events into presses, clicks, scroll drags and edits on
 * UI objects. dispatchFrame hands the engine's input to the current instance, and process passes
 * pointer events to press, move and release, which find targets by hit-testing the UI tree and
 * walking up the parents. Between events the gesture is kept in flags, two positions and weak
 * references, which are fetched and null-checked again at each use. cancelPress returns it to
 * idle.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace eng {
namespace {

Weak<EventSystem> g_current;

// A disabled or dying selectable is passed over and the walk goes on upward. One that is merely
// not interactable is still returned, so it absorbs the press instead of letting a parent be
// clicked; usable() turns it down later.
Selectable* selectableFor(Graphic* g) {
    for (GameObject* o = g ? g->gameObject() : nullptr; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* s = Selectable::castFrom(c.get()); s && s->enabled() && !s->destroying()) return s;
    return nullptr;
}

ScrollView* scrollViewFor(Graphic* g) {
    for (GameObject* o = g ? g->gameObject() : nullptr; o; o = o->parent())
        if (auto* s = o->getComponent<ScrollView>(); s && s->enabled()) return s;
    return nullptr;
}

bool usable(Selectable* s) { return s && s->interactable() && s->isActiveAndEnabled() && !s->destroying(); }

}  // namespace

EventSystem* EventSystem::current() {
    EventSystem* es = g_current.get();
    // g_current is shared by all engines, so an instance belonging to another engine counts as
    // none.
    if (!es || !Engine::exists() || &es->engine() != &Engine::current()) return nullptr;
    return es;
}

void EventSystem::dispatchFrame(Engine& engine) {
    EventSystem* es = g_current.get();
    if (!es || &es->engine() != &engine || !es->isActiveAndEnabled()) return;
    es->process(engine.input());
}

Graphic* EventSystem::widgetAt(Vec2 pos) {
    // The event system's own walk serves both, so that a change is walked once.
    if (EventSystem* es = current()) return es->hit(pos);
    // Kept between calls: its lists and its table of graphic types are reused.
    thread_local UiTree tree;
    tree.collect(Engine::current());
    return tree.raycast(pos);
}

Selectable* EventSystem::selectableAt(Vec2 pos) { return selectableFor(widgetAt(pos)); }

Selectable* EventSystem::selectableOver(Graphic* g) { return selectableFor(g); }

void EventSystem::setFocused(InputField* field) {
    InputField* old = focused_.get();
    // Focus changes before the old field ends its edit, so code run by endEdit already sees the
    // new field as focused. Setting the same field again ends nothing.
    focused_ = field;
    if (old && old != field) old->endEdit();
}

void EventSystem::onEnable() { g_current = this; }

void EventSystem::onDisable() {
    cancelPress();
    if (g_current.get() != this) return;
    // Hand over to another one still on (a persistent one when a scene's own goes away).
    g_current = {};
    // The loop has no early exit: with several candidates the last one visited wins, and with none
    // g_current stays empty.
    engine().scene().forEachComponent([this](Component& c) {
        auto* es = dynamic_cast<EventSystem*>(&c);
        if (es && es != this && es->isActiveAndEnabled()) g_current = es;
    });
}

void EventSystem::load(const nlohmann::json& settings) {
    Component::load(settings);
    jsonread::number(settings, "dragThreshold", dragThreshold_);
}

Graphic* EventSystem::hit(Vec2 pos) {
    // Collected before each raycast, because handlers run by an earlier event of the same frame
    // may have changed the UI.
    tree_.collect(engine());
    return tree_.raycast(pos);
}

void EventSystem::process(Input& input) {
    for (const PointerEvent& e : input.pointerEvents()) {
        switch (e.kind) {
            case PointerEvent::Kind::Down: press(e.position); break;
            case PointerEvent::Kind::Move: move(e.position); break;
            case PointerEvent::Kind::Up: release(e.position); break;
        }
    }
    // Text follows the pointer events, so typing in the same frame as a click on a field reaches
    // that field.
    for (const TextEvent& e : input.textEvents()) type(e);
    for (const WheelEvent& e : input.wheelEvents()) wheel(e);
    // The field is tested first, so the back key is consumed only while something is being edited.
    if (InputField* field = focused_.get(); field && input.useKey(Key::Back)) field->endEdit();
}

void EventSystem::type(const TextEvent& e) {
    InputField* field = focused_.get();
    if (!field) return;
    switch (e.kind) {
        case TextEvent::Kind::Type: field->insertText(e.text); break;
        case TextEvent::Kind::Backspace: field->backspace(); break;
        case TextEvent::Kind::Enter: field->submit(); break;
    }
}

void EventSystem::wheel(const WheelEvent& e) {
    if (ScrollView* s = scrollViewFor(hit(e.position))) s->scroll(e.steps);
}

void EventSystem::press(Vec2 pos) {
    cancelPress();  // a press whose release never came
    Graphic* g = hit(pos);
    Selectable* target = selectableFor(g);
    ScrollView* scroll = scrollViewFor(g);
    InputField* editing = focused_.get();
    if (editing && static_cast<Selectable*>(editing) != target) editing->endEdit();
    down_ = true;
    origin_ = last_ = pos;
    // Kept even when the target is not usable, so a drag can start on a disabled button or a plain
    // graphic inside the view.
    scroll_ = scroll;
    if (usable(target)) {
        pressed_ = target;
        target->pressed_ = true;
    }
}

void EventSystem::move(Vec2 pos) {
    Vec2 delta = pos - last_;
    last_ = pos;
    if (!down_) return;
    if (!dragging_ && scroll_ && (pos - origin_).length() >= dragThreshold_) {
        dragging_ = true;
        // The first drag step covers the whole way from the press, so the content catches up with
        // the pointer: at a threshold of 10, moves of 6 and then 5 along one axis scroll by 11,
        // not 5.
        delta = pos - origin_;
        if (Selectable* s = pressed_.get()) s->pressed_ = false;
        pressed_ = {};
    }
    if (dragging_) {
        ScrollView* s = scroll_.get();
        if (s && s->isActiveAndEnabled()) s->drag(delta);
        return;
    }
    // Only the pressed look follows the pointer here. The reference stays, so sliding off and back
    // on still allows a click.
    if (Selectable* s = pressed_.get()) s->pressed_ = usable(s) && selectableFor(hit(pos)) == s;
}

void EventSystem::release(Vec2 pos) {
    if (!down_) return;
    // A release away from the last known position counts as a move first, so a quick flick can
    // still become a drag rather than a click.
    if (pos != last_) move(pos);
    // Read before cancelPress clears it; null after a drag, which rules out the click. The gesture
    // is already idle when pointerClick runs.
    Selectable* target = pressed_.get();
    cancelPress();
    if (usable(target) && selectableFor(hit(pos)) == target) target->pointerClick();
}

void EventSystem::cancelPress() {
    if (Selectable* s = pressed_.get()) s->pressed_ = false;
    pressed_ = {};
    scroll_ = {};
    down_ = false;
    dragging_ = false;
}

}  // namespace eng
