/*
 * Holds a UiTree that is kept between walks against one built from scratch. UiScene sets up two
 * canvases, a test changes something, and the kept tree's items must equal the new tree's in
 * number, order, graphic, rect and clip. The kept tree has to walk once before the change, since
 * otherwise it has nothing old to be wrong about. The last test asks the same of the tree behind
 * EventSystem::widgetAt when one engine replaces another.
 */
#include "tests/engine/UiBox.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace eng;

namespace {

// Two canvases with a little of everything a UI walk looks at.
struct UiScene {
    // The scene owns its engine, so each case that builds a UiScene starts from untouched objects.
    Engine engine;
    GameObject* hud = nullptr;    // canvas, sort order 0
    GameObject* popup = nullptr;  // canvas, sort order 5, drawn over the HUD
    GameObject* panel = nullptr;  // HUD/Panel: a mask with two pictures
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* hidden = nullptr;  // HUD/Hidden, off
    GameObject* holder = nullptr;  // HUD/Holder: no RectTransform, a label below it
    GameObject* label = nullptr;
    GameObject* dialog = nullptr;  // Popup/Dialog, with a knob half outside it

    // The order of creation is the order of drawing within a canvas, and it also puts Hud before
    // Popup when their sort orders are equal; some cases rely on both.
    UiScene() {
        hud = engine.createObject("Hud");
        hud->addComponent<Canvas>();
        popup = engine.createObject("Popup");
        popup->addComponent<Canvas>()->setSortOrder(5);
        panel = box("Panel", {100, 100, 400, 400}, hud);
        panel->addComponent<RectMask>();
        left = picture("Left", {0, 0, 200, 200}, panel);
        // Covers 400 to 600 on both axes while the mask ends at 500, so its clip matters to the
        // result.
        right = picture("Right", {300, 300, 200, 200}, panel);  // half outside the mask
        hidden = picture("Hidden", {600, 600, 100, 100}, hud);
        // Starts off so that one case can switch it on and add an item.
        hidden->setActive(false);
        // Without a RectTransform it still passes its own position on, so moving the holder has to
        // move the label.
        holder = engine.createObject("Holder", hud);
        label = box("Label", {0, 900, 300, 100}, holder);
        label->addComponent<Text>();
        dialog = picture("Dialog", {50, 50, 200, 200}, popup);
        // In canvas units the knob reaches 300 while the dialog ends at 250, so a mask added to
        // the dialog changes the knob's clip.
        picture("Knob", {150, 150, 100, 100}, dialog);
    }

    // Gives an object with a rect but no graphic, which yields no item of its own.
    GameObject* box(const char* name, Rect r, GameObject* parent) { return uiBox(engine, name, r, parent); }
    GameObject* picture(const char* name, Rect r, GameObject* parent) {
        GameObject* o = box(name, r, parent);
        o->addComponent<Image>();
        return o;
    }
    // Meant for objects made by box() or picture(); the holder is given no RectTransform.
    RectTransform* rt(GameObject* o) { return o->getComponent<RectTransform>(); }
};

void expectSameItems(const std::vector<UiItem>& kept, const std::vector<UiItem>& fresh) {
    // A different count ends this function here, which keeps the loop from reading past the
    // shorter list. The calling test goes on with its next case.
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        // Index by index, because the order of the items is the order of drawing: the right
        // graphics in the wrong order must fail.
        EXPECT_EQ(kept[i].graphic, fresh[i].graphic);
        EXPECT_EQ(kept[i].rect, fresh[i].rect);
        EXPECT_EQ(kept[i].clip, fresh[i].clip);
    }
}

// A tree with no past cannot be stale, so its answer is the reference. The items are returned by
// value because the tree ends with this call.
std::vector<UiItem> freshItems(Engine& engine) {
    UiTree tree;
    return tree.collect(engine);
}

// Answers with a bool because a difference is the wanted outcome here, and expectations on each
// item would report it as a failure.
bool differ(const std::vector<UiItem>& a, const std::vector<UiItem>& b) {
    if (a.size() != b.size()) return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].graphic != b[i].graphic || !(a[i].rect == b[i].rect) || !(a[i].clip == b[i].clip)) return true;
    return false;
}

// One row of the table. The second function is optional and stays empty unless a case needs the
// scene altered before the kept tree sees it.
struct Change {
    const char* what;
    std::function<void(UiScene&)> make;
    std::function<void(UiScene&)> setUp = nullptr;  // before the first walk
};

// A kept UiTree answers from what it collected before while nothing it saw changed. Each case
// walks, makes one change, and walks again: the kept tree must give what a new tree gives.
TEST(UiTreeKeep, AKeptTreeSeesEveryChangeThatMovesOrShowsAGraphic) {
    using T = UiScene;
    // Each row must alter at least one item's graphic, rect, clip or place in the list, or the
    // check on before and after fails.
    const Change changes[] = {
        // Activity.
        {"an object goes off", [](T& t) { t.panel->setActive(false); }},
        {"an object comes on", [](T& t) { t.hidden->setActive(true); }},
        // Hierarchy.
        {"an object moves to another parent", [](T& t) { t.right->setParent(t.hud, false); }},
        {"an object moves to another canvas", [](T& t) { t.left->setParent(t.popup, false); }},
        {"siblings swap", [](T& t) { t.left->setSiblingIndex(1); }},
        {"a new object", [](T& t) { t.picture("New", {10, 10, 10, 10}, t.panel); }},
        {"an object is destroyed", [](T& t) { t.engine.scene().destroy(t.left); }},
        {"an object is destroyed and freed",
         [](T& t) {
             t.engine.scene().destroy(t.left);
             // The row above stops at destroy(), this one also flushes. The kept tree still
             // remembers the graphic from its first walk and must not touch it once it is freed.
             t.engine.scene().flushDestroyed();
         }},
        {"a copy of a subtree", [](T& t) { t.engine.scene().instantiate(*t.panel, t.hud); }},
        // Rects.
        {"anchored position", [](T& t) { t.rt(t.left)->setAnchoredPosition({20, -20}); }},
        {"size of a parent", [](T& t) { t.rt(t.panel)->setSizeDelta({100, 100}); }},
        {"anchors", [](T& t) { t.rt(t.right)->setAnchorMax({1, 1}); }},
        {"pivot", [](T& t) { t.rt(t.right)->setPivot({0.5f, 0.5f}); }},
        {"position of an object without a rect", [](T& t) { t.holder->transform().setLocalPosition({5, 7, 0}); }},
        {"scale of a parent", [](T& t) { t.panel->transform().setLocalScale({2, 2, 1}); }},
        {"world position", [](T& t) { t.left->transform().setPosition({40, 40, 0}); }},
        // Components.
        {"a graphic is switched off", [](T& t) { t.left->getComponent<Image>()->setEnabled(false); }},
        {"a graphic is added", [](T& t) { t.holder->addComponent<Image>(); }},
        {"a graphic is destroyed", [](T& t) { t.engine.scene().destroy(t.left->getComponent<Image>()); }},
        {"a graphic is destroyed and freed",
         [](T& t) {
             t.engine.scene().destroy(t.label->getComponent<Text>());
             // Here only the component goes; its object stays in the hierarchy, so watching for
             // changes of parents and children alone would miss it.
             t.engine.scene().flushDestroyed();
         }},
        {"a mask is switched off", [](T& t) { t.panel->getComponent<RectMask>()->setEnabled(false); }},
        {"a mask is added", [](T& t) { t.dialog->addComponent<RectMask>(); }},
        // Canvases.
        {"sort order", [](T& t) { t.popup->getComponent<Canvas>()->setSortOrder(-1); }},
        {"a canvas is switched off", [](T& t) { t.popup->getComponent<Canvas>()->setEnabled(false); }},
        {"a canvas object goes off", [](T& t) { t.popup->setActive(false); }},
        {"a canvas further down", [](T& t) { t.panel->addComponent<Canvas>()->setSortOrder(9); }},
        {"a new canvas",
         [](T& t) {
             GameObject* another = t.engine.createObject("Another");
             another->addComponent<Canvas>();
             // An empty canvas would add no item, and the case would prove nothing.
             t.picture("Picture", {0, 0, 10, 10}, another);
         }},
        {"a canvas is destroyed",
         [](T& t) {
             t.engine.scene().destroy(t.popup->getComponent<Canvas>());
             t.engine.scene().flushDestroyed();
         }},
        {"equal orders change places", [](T& t) { t.popup->setSiblingIndex(0); },
         [](T& t) { t.popup->getComponent<Canvas>()->setSortOrder(0); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        UiScene t;
        if (change.setUp) change.setUp(t);
        UiTree kept;
        // The result is dropped: this walk is only there to give the tree something to remember.
        kept.collect(t.engine);
        // Taken from a separate tree, so the kept one has walked exactly once when the change
        // comes.
        const std::vector<UiItem> before = freshItems(t.engine);
        change.make(t);
        // Another tree walks after the change and before the kept one does. Noticing a change must
        // therefore not use up the notice for other trees.
        const std::vector<UiItem> after = freshItems(t.engine);
        // Guards against a vacuous pass: if the items were the same before and after, a tree that
        // never looks again would pass too.
        EXPECT_TRUE(differ(before, after)) << "a change that changes nothing proves nothing";
        expectSameItems(kept.collect(t.engine), after);
    }
}

TEST(UiTreeKeep, ChangesOneAfterAnotherInOneCanvasOrOutsideTheUi) {
    // A canvas that did not change keeps its items, in their new place among the others'.
    UiScene t;
    UiTree kept;
    kept.collect(t.engine);
    // The steps build on each other and share one kept tree, so a mistake made in one step can
    // still surface in a later one.
    const std::function<void()> steps[] = {
        [&] { t.left->setActive(false); },  // fewer HUD items: the popup's move up
        [&] { t.rt(t.dialog)->setAnchoredPosition({60, -60}); },
        [&] { t.left->setActive(true); },
        [&] {
            // These objects are under no canvas, so making, moving and switching them off must
            // leave the items as they were.
            GameObject* world = t.engine.createObject("World");
            t.engine.createObject("Bone", world)->transform().setLocalPosition({1, 2, 3});
            world->setActive(false);
        },
        [&] { t.right->transform().setLocalEulerAngles({0, 0, 30}); },  // a turn moves no rect
        [&] { t.popup->getComponent<Canvas>()->setSortOrder(-1); },
        [&] { t.rt(t.panel)->setAnchoredPosition({0, 0}); },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // There is no check that the items differ, as some steps are meant to leave them alone.
        // The traced number is the step's index in the array.
        steps[i]();
        expectSameItems(kept.collect(t.engine), freshItems(t.engine));
    }
}

TEST(UiTreeEngines, APressInANewEngineNeverSeesTheLastOne) {
    // widgetAt keeps its tree between calls, and engines are made one after another at the
    // same place: the new scene's trees must not pass for the old ones.
    auto engine = std::make_unique<Engine>();
    GameObject* canvas = engine->createObject("Hud");
    canvas->addComponent<Canvas>();
    // With no RectTransform the cover fills the whole canvas, so (10, 10) is sure to hit it.
    engine->createObject("Cover", canvas)->addComponent<Image>();
    // This call also fills the tree that widgetAt keeps, which the rest of the test depends on.
    ASSERT_NE(EventSystem::widgetAt({10, 10}), nullptr);
    // The old engine goes before the new one is made. Assigning directly would build the new one
    // first, while the old still holds its memory, and the two could not share an address.
    engine.reset();
    engine = std::make_unique<Engine>();
    canvas = engine->createObject("Hud");
    canvas->addComponent<Canvas>();
    // The new canvas is empty, so any hit would be the cover of the engine that is gone.
    EXPECT_EQ(EventSystem::widgetAt({10, 10}), nullptr);
    Image* image = engine->createObject("Other", canvas)->addComponent<Image>();
    // Having just answered with nothing, the kept tree must also notice a graphic added since,
    // with no tick in between.
    EXPECT_EQ(EventSystem::widgetAt({10, 10}), image);
}

}  // namespace
