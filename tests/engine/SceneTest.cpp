/*
 * Checks the scene tree and the services around it: path lookup, active flags, the order of
 * component hooks, deferred destruction, copying, single instances, time, random numbers and the
 * log. Many tests attach Probe components, which append their label and hook name to the running
 * fixture's list through a global pointer, then tick the engine and compare that list. Destroyed
 * objects stay usable until the end of the frame, so several tests look once before the tick and
 * once after it.
 */
#include "engine/scene/Component.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Set only while a SceneTest runs; a Probe stays silent when it is null.
std::vector<std::string>* g_calls = nullptr;

// Records every hook it gets, tagged with its label.
class Probe : public ComponentOf<Probe> {
public:
    explicit Probe(std::string label = "p") : label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    // Noted before the callback, so hooks the callback triggers come after this update in the
    // list.
    void update() override { note("update"); if (onUpdate) onUpdate(); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    std::function<void()> onUpdate;
    std::string label_;

private:
    void note(const char* what) {
        if (g_calls) g_calls->push_back(label_ + ":" + what);
    }
};

// The list is declared after the engine and so dies before it. Clearing the pointer in TearDown
// keeps hooks fired by the engine's own destruction from writing to a dead vector.
struct SceneTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> calls;
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
};

// An index in brackets counts siblings of the same name from 0, and a name without one means the
// first. An index past the end or not a number finds nothing. The text from path() carries no
// index, so the three copies share one path.
TEST_F(SceneTest, PathLookupFromRootAndObjectWithIndexedCopies) {
    GameObject* root = engine.createObject("Root");
    GameObject* coins = engine.createObject("coinRoot", root);
    for (int i = 0; i < 3; ++i) engine.createObject("gold", coins)->setTag("t" + std::to_string(i));
    GameObject* label = engine.createObject("Text", coins->child(2));

    EXPECT_EQ(engine.find("Root/coinRoot"), coins);
    EXPECT_EQ(engine.find("/Root/coinRoot/gold"), coins->child(0));
    EXPECT_EQ(engine.find("Root/coinRoot/gold[2]/Text"), label);
    EXPECT_EQ(root->find("coinRoot/gold[1]"), coins->child(1));
    EXPECT_EQ(engine.find("Root/coinRoot/gold[3]"), nullptr);
    EXPECT_EQ(engine.find("Root/missing"), nullptr);
    EXPECT_EQ(engine.find("Root/coinRoot/gold[x]"), nullptr);
    EXPECT_EQ(label->path(), "Root/coinRoot/gold/Text");
}

TEST_F(SceneTest, FindShownAnswersAsFindDoesForObjectsShownAndNothingElse) {
    // Root/Panel/{Item (off), Item}/Label; Root/Going (being destroyed)/Label
    GameObject* root = engine.createObject("Root");
    GameObject* panel = engine.createObject("Panel", root);
    GameObject* offItem = engine.createObject("Item", panel);
    engine.createObject("Label", offItem);
    GameObject* item = engine.createObject("Item", panel);
    GameObject* label = engine.createObject("Label", item);
    offItem->setActive(false);
    engine.createObject("Label", engine.createObject("Going", root));
    // No tick follows, so the object is still in the tree, only marked as being destroyed. That is
    // the state findShown has to turn down.
    engine.destroy(engine.find("Root/Going"));
    GameObject* offRoot = engine.createObject("Off");
    engine.createObject("Child", offRoot);
    offRoot->setActive(false);

    struct Case {
        const char* path;
        GameObject* shown;
    };
    const Case cases[] = {
        {"Root/Panel", panel},
        {"Root/Panel/Item[1]/Label", label},
        // The first "Item" is the one find gives; it is off, so there is nothing shown there.
        {"Root/Panel/Item", nullptr},
        {"Root/Panel/Item/Label", nullptr},
        {"Root/Going", nullptr},
        {"Root/Going/Label", nullptr},
        {"Off", nullptr},
        {"Off/Child", nullptr},
        {"Root/missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(engine.findShown(c.path), c.shown);
        GameObject* found = engine.find(c.path);
        // Works out the answer a second way, from find plus the conditions for being shown, so
        // that the table and the two lookups cannot drift apart unnoticed.
        EXPECT_EQ(found && found->activeInHierarchy() && !found->destroying() ? found : nullptr, c.shown);
    }
    EXPECT_EQ(root->findShown("Panel/Item[1]/Label"), label);
    // The label's own flag is on, but the object the search starts from is off, which hides what
    // lies below it.
    EXPECT_EQ(offItem->findShown("Label"), nullptr);
}

// Waking gives awake and enable at once, while start waits for the tick and comes just before the
// first update. Switching off and on again repeats only disable and enable.
TEST_F(SceneTest, ActiveFlagsFollowTheHierarchyAndDriveHooks) {
    GameObject* a = engine.createObject("A");
    GameObject* b = engine.createObject("B", a);
    a->setActive(false);
    b->addComponent<Probe>("b");
    EXPECT_TRUE(calls.empty()) << "nothing wakes under an inactive parent";
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(b->activeInHierarchy());

    a->setActive(true);
    engine.tick(0.016f);
    b->setActive(false);
    b->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:awake", "b:enable", "b:start", "b:update", "b:disable", "b:enable"}));
}

// The order goes by when a component was added, across objects: "Late" was created first, yet its
// component runs between the two on "Early".
TEST_F(SceneTest, ComponentsUpdateInTheOrderTheyWereAdded) {
    GameObject* late = engine.createObject("Late");
    GameObject* early = engine.createObject("Early");
    early->addComponent<Probe>("1");
    late->addComponent<Probe>("2");
    early->addComponent<Probe>("3");
    // Drops the awake and enable notes from adding the components.
    calls.clear();
    engine.tick(0.016f);
    std::vector<std::string> updates;
    for (auto& c : calls)
        if (c.ends_with(":update")) updates.push_back(c);
    EXPECT_EQ(updates, (std::vector<std::string>{"1:update", "2:update", "3:update"}));
}

// Only awake components are walked; each way back to active and enabled must bring one back,
// and one woken during the walk keeps its place in the order.
TEST_F(SceneTest, SleepingComponentsUpdateAgainOnceWokenInTheirOrder) {
    GameObject* parent = engine.createObject("Parent");
    auto* first = engine.createObject("First")->addComponent<Probe>("1");
    GameObject* mid = engine.createObject("Mid", parent);
    auto* second = mid->addComponent<Probe>("2");
    auto* third = engine.createObject("Third")->addComponent<Probe>("3");
    // Runs one tick and joins the labels of the components that updated, so "13" means that 1 and
    // 3 ran in that order and 2 did not.
    auto updatesOfOneTick = [&] {
        calls.clear();
        engine.tick(0.016f);
        std::string seen;
        for (auto& c : calls)
            if (c.ends_with(":update")) seen += c.substr(0, c.find(':'));
        return seen;
    };
    EXPECT_EQ(updatesOfOneTick(), "123");

    parent->setActive(false);
    third->setEnabled(false);
    EXPECT_EQ(updatesOfOneTick(), "1");
    parent->setActive(true);
    EXPECT_EQ(updatesOfOneTick(), "12") << "woken through its parent";
    third->setEnabled(true);
    EXPECT_EQ(updatesOfOneTick(), "123") << "woken by enabling";
    // Puts the object to sleep while it is a root and wakes it under its parent again, so the wake
    // happens in another place in the tree than the sleep.
    mid->setParent(nullptr);
    mid->setActive(false);
    mid->setParent(parent);
    mid->setActive(true);
    EXPECT_EQ(updatesOfOneTick(), "123") << "woken after a move";

    // Woken during the walk: a later one joins this frame, an earlier one waits a frame.
    second->gameObject()->setActive(false);
    third->gameObject()->setActive(false);
    // Component 1 wakes 3, which is still ahead in the walk and so updates in this tick. Then 3
    // wakes 2, whose place has already been passed. This tick gives "13" and the next one "123".
    first->onUpdate = [&] { third->gameObject()->setActive(true); };
    third->onUpdate = [&] { second->gameObject()->setActive(true); };
    EXPECT_EQ(updatesOfOneTick(), "13");
    first->onUpdate = nullptr;
    third->onUpdate = nullptr;
    EXPECT_EQ(updatesOfOneTick(), "123");
}

// A component without an update of its own is still started once it first wakes.
TEST_F(SceneTest, AComponentWithoutUpdateIsStillStarted) {
    struct Starter : Component {
        int starts = 0;
        void start() override { ++starts; }
    };
    GameObject* a = engine.createObject("A");
    a->setActive(false);
    auto* s = a->addComponent<Starter>();
    // A tick while the object is off must not use up the one start.
    engine.tick(0.016f);
    EXPECT_EQ(s->starts, 0);
    a->setActive(true);
    engine.tick(0.016f);
    // Going off and on again must not start it a second time.
    a->setActive(false);
    a->setActive(true);
    engine.tick(0.016f);
    EXPECT_EQ(s->starts, 1);
}

// The component destroys its own object from inside update, so freeing at once would pull the
// object from under the running call. The weak pointer to the child goes empty after the tick,
// which shows that the subtree went with its parent.
TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* a = engine.createObject("A");
    GameObject* child = engine.createObject("Child", a);
    auto* p = a->addComponent<Probe>("a");
    child->addComponent<Probe>("c");
    Weak<GameObject> weakChild(child);
    p->onUpdate = [&] {
        engine.destroy(a);
        // Still usable inside the frame that disposed of it.
        EXPECT_EQ(a->find("Child"), child);
        a->setName("still here");
    };
    engine.tick(0.016f);
    EXPECT_FALSE(weakChild);
    EXPECT_EQ(engine.find("A"), nullptr);
    EXPECT_EQ(calls.back(), "c:destroy");
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
    GameObject* a = engine.createObject("A");
    auto* p = a->addComponent<Probe>("a");
    Weak<Component> weak(p);
    engine.destroy(p);
    // Lookup skips the component straight away, though the object itself is freed only in the
    // tick. It does not get an update in that tick either.
    EXPECT_EQ(a->getComponent<Probe>(), nullptr) << "a doomed component is no longer found";
    engine.tick(0.016f);
    EXPECT_FALSE(weak);
    EXPECT_EQ(engine.find("A"), a);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:update"), 0);
}

TEST_F(SceneTest, InstantiateCopiesTheSubtreeAndItsComponents) {
    GameObject* tmpl = engine.createObject("gold");
    tmpl->transform().setLocalPosition({1, 2, 3});
    GameObject* label = engine.createObject("label", tmpl);
    // Switched off before the Probe is added, so the copy is made from a component that never
    // woke, and the off flag has to be copied too.
    label->setActive(false);
    label->addComponent<Probe>("copy");
    GameObject* parent = engine.createObject("coinRoot");

    GameObject* copy = engine.instantiate(*tmpl, parent);
    EXPECT_EQ(copy->name(), "gold");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 2, 3}));
    ASSERT_NE(copy->find("label"), nullptr);
    // The copy must have a child of its own, not share the template's.
    EXPECT_NE(copy->find("label"), label);
    EXPECT_FALSE(copy->find("label")->activeSelf());
    EXPECT_NE(copy->find("label")->getComponent<Probe>(), nullptr);
}

TEST_F(SceneTest, PersistentRootsSurviveASceneUnload) {
    GameObject* keep = engine.createObject("RootSingle");
    GameObject* inner = engine.createObject("GameCtr", keep);
    engine.scene().markPersistent(inner);  // marks its root
    engine.createObject("level01 stuff");
    // Takes effect without a tick: the plain root is gone in the lookup right below.
    engine.scene().unloadScene();
    EXPECT_EQ(engine.find("RootSingle/GameCtr"), inner);
    EXPECT_EQ(engine.find("level01 stuff"), nullptr);
}

// Keeping the world pose, an object at x 1 under a parent at 10 gets local x 1 - 10 = -9. Without
// it, local x stays 1 and the world x becomes 10 + 1 = 11.
TEST_F(SceneTest, ReparentKeepsOrDropsTheWorldPose) {
    GameObject* p = engine.createObject("P");
    p->transform().setLocalPosition({10, 0, 0});
    GameObject* a = engine.createObject("A");
    a->transform().setLocalPosition({1, 0, 0});
    a->setParent(p, true);
    EXPECT_NEAR(a->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(a->transform().localPosition().x, -9, 1e-5);
    GameObject* b = engine.createObject("B");
    b->transform().setLocalPosition({1, 0, 0});
    b->setParent(p, false);
    EXPECT_NEAR(b->transform().position().x, 11, 1e-5);
    EXPECT_EQ(engine.find("P/B"), b);
}

TEST_F(SceneTest, AppEventsReachEveryComponent) {
    // A capital letter stands for gaining focus or entering pause, a small one for the reverse.
    // Blur, Pause, Resume, Focus therefore read "fPpF", in the order they were pushed, all within
    // one tick.
    struct Life : ComponentOf<Life> {
        std::string seen;
        void onApplicationFocus(bool f) override { seen += f ? "F" : "f"; }
        void onApplicationPause(bool p) override { seen += p ? "P" : "p"; }
        void onApplicationQuit() override { seen += "Q"; }
    };
    auto* life = engine.createObject("L")->addComponent<Life>();
    engine.input().pushApp(AppEvent::Blur);
    engine.input().pushApp(AppEvent::Pause);
    engine.input().pushApp(AppEvent::Resume);
    engine.input().pushApp(AppEvent::Focus);
    engine.tick(0.016f);
    EXPECT_EQ(life->seen, "fPpF");
    engine.input().pushApp(AppEvent::Quit);
    engine.tick(0.016f);
    EXPECT_TRUE(engine.quitRequested());
    engine.notifyQuit();
    // The second call must add nothing: the component sees the quit once.
    engine.notifyQuit();
    EXPECT_EQ(life->seen, "fPpFQ");
}

// At scale 0 the game clock stands still while the unscaled one gains 0.5. At scale 3 the same
// step counts as 1.5, so the totals are 1.5 and 1.0. The frame count rises in both ticks.
TEST_F(SceneTest, TimeScalesTheGameClockOnly) {
    engine.time().setTimeScale(0);
    engine.tick(0.5f);
    EXPECT_EQ(engine.time().deltaTime(), 0);
    EXPECT_EQ(engine.time().unscaledDeltaTime(), 0.5f);
    engine.time().setTimeScale(3);
    engine.tick(0.5f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.5f);
    EXPECT_DOUBLE_EQ(engine.time().time(), 1.5);
    EXPECT_DOUBLE_EQ(engine.time().unscaledTime(), 1.0);
    EXPECT_EQ(engine.time().frameCount(), 2);
}

// Notes its birth and death in a shared list.
struct Tracked {
    // Keeps a reference to the list, which must outlive the object because the destructor writes
    // to it as well.
    Tracked(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {
        log_.push_back("make " + name_);
    }
    ~Tracked() { log_.push_back("free " + name_); }
    std::vector<std::string>& log_;
    std::string name_;
};
// Two empty types, since a single is looked up by its type and one type could not show the order
// of freeing.
struct First : Tracked {
    using Tracked::Tracked;
};
struct Second : Tracked {
    using Tracked::Tracked;
};

TEST(EngineSingleTest, MadeOnceAndFreedWithTheirEngineNewestFirst) {
    // Declared outside the block so that what the engine's destructor frees can still be recorded
    // and then read.
    std::vector<std::string> log;
    {
        Engine engine;
        int made = 0;
        // Hands over a bare pointer that the engine frees later. The counter shows that a second
        // request returns the first object without calling this again.
        auto makeFirst = [&] {
            ++made;
            return new First(log, "first");
        };
        EXPECT_EQ(engine.findSingle<First>(), nullptr) << "looking does not make one";
        First& a = engine.single<First>(makeFirst);
        EXPECT_EQ(&engine.single<First>(makeFirst), &a);
        EXPECT_EQ(engine.findSingle<First>(), &a);
        EXPECT_EQ(made, 1);
        engine.single<Second>([&] { return new Second(log, "second"); });
        // Added last, yet it runs after both singles have been freed.
        engine.addResetHook([&] { log.push_back("hook"); });
    }
    EXPECT_EQ(log, (std::vector<std::string>{"make first", "make second", "free second", "free first", "hook"}));
    Engine next;
    EXPECT_EQ(next.findSingle<First>(), nullptr) << "a new engine starts without them";
}

// Between destroy and the end of the frame the two lookups differ: existing still gives the old
// component, while singleOn does not accept a doomed one and makes a new object. After the tick,
// existing gives the new one.
TEST_F(SceneTest, ASceneSingleIsRemadeOnceTheLastOneIsBeingDestroyed) {
    Scene& scene = engine.scene();
    EXPECT_EQ(scene.existing<Probe>(), nullptr);
    Probe* a = scene.singleOn<Probe>("Pool");
    EXPECT_EQ(scene.singleOn<Probe>("Pool"), a);
    EXPECT_EQ(a->gameObject()->name(), "Pool");
    EXPECT_EQ(engine.find("Pool"), a->gameObject());

    engine.destroy(a->gameObject());
    EXPECT_EQ(scene.existing<Probe>(), a) << "still there until the end of the frame";
    Probe* b = scene.singleOn<Probe>("Pool");
    EXPECT_NE(b, a);
    engine.tick(0.1f);
    EXPECT_EQ(scene.existing<Probe>(), b);

    // A lookup that finds nothing is asked again next time.
    int asked = 0;
    // An empty result must not be remembered, so the two requests below call this twice.
    auto none = [&]() -> Component* {
        ++asked;
        return nullptr;
    };
    EXPECT_EQ(scene.single<Component>(none), nullptr);
    EXPECT_EQ(scene.single<Component>(none), nullptr);
    EXPECT_EQ(asked, 2);
}

// Both generators must be drawn from in step, because each draw moves the sequence on. The upper
// bound of range is left out, so range(3, 7) gives 3 to 6; with equal bounds it returns that
// value.
TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int x = a.range(3, 7);
        EXPECT_EQ(x, b.range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float v = a.value();
        EXPECT_EQ(v, b.value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(LogTest, LinesAreCapturedWithTheirLevel) {
    // Throws away lines left by earlier code in the same process, which would upset the count of
    // 2.
    Log::clear();
    Log::info("hello");
    Log::errorf("bad {}", 7);
    auto lines = Log::take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Normal);
    EXPECT_EQ(lines[1].text, "bad 7");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    // The first take moved the lines out, so nothing is left for a second one.
    EXPECT_TRUE(Log::take().empty());
}

}  // namespace
