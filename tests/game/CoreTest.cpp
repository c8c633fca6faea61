/*
 * Checks the singletons, the manager loop, the message hub, the start-up queue and the scene
 * helpers against a live engine. Managers defined here write short tags into the shared g_calls
 * when they are reached, and a test drives some frames and compares the tags. Tests that watch the
 * loop call frame(), which ticks the engine and then runs SingleBase::BaseUpdate by hand; with a
 * Main component or a QueueMgr, engine.tick alone is enough. g_calls outlives the engines, so it
 * has to be cleared before recording.
 */
#include "game/core/GOEnhance.h"
#include "game/boot/Main.h"
#include "game/core/QueueMgr.h"
#include "game/core/MgrMsg.h"
#include "game/core/SingleMono.h"
#include "game/core/Singleton.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

// Each N makes a type of its own with its own single instance. N also ends the tags: "u2" is an
// update of Mgr<2>, "t2" a tick.
template <int N>
class Mgr : public SingleMono<Mgr<N>> {
public:
    void DoUpdate() override { g_calls.push_back("u" + std::to_string(N)); }
    // The step is a fixed tenth however long the frame was: a frame of 0.35 still passes 0.1.
    void DoUpdate100(float dt) override {
        EXPECT_FLOAT_EQ(dt, 0.1f);
        g_calls.push_back("t" + std::to_string(N));
    }
    void heard(int d, bool) { g_calls.push_back("mgr " + std::to_string(d)); }
};
using MgrA = Mgr<1>;
using MgrB = Mgr<2>;

// Only MgrA's ticks count; a "t2" from MgrB is passed over.
int ticksIn(const std::vector<std::string>& calls) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "t1"));
}

struct CoreTest : ::testing::Test {
    eng::Engine engine;
    void SetUp() override { g_calls.clear(); }
    // One frame of the manager loop with a given scaled frame time.
    int frame(float dt) {
        g_calls.clear();
        engine.tick(dt);
        // Has to follow tick, because it adds the frame time that tick has just set to the
        // accumulator.
        SingleBase::BaseUpdate();
        return ticksIn(g_calls);
    }
};

// A pass takes at most one tenth from the accumulator: 0.35 leaves 0.25, then 0.15, then 0.05,
// which is too little for a tick. Frames of length 0 add nothing, so they show the backlog alone.
TEST_F(CoreTest, LongFrameDeliversOneTickPerFrameUntilTheBacklogIsGone) {
    MgrA::instance();
    EXPECT_EQ(frame(0.35f), 1);
    EXPECT_NEAR(SingleBase::deltaTime(), 0.25f, 1e-5);
    EXPECT_EQ(frame(0.0f), 1);
    EXPECT_NEAR(SingleBase::deltaTime(), 0.15f, 1e-5);
    EXPECT_EQ(frame(0.0f), 1);
    EXPECT_EQ(frame(0.0f), 0) << "about 0.05 left";
}

// The accumulator must exceed a tenth, not just reach it. deltaTime() gives it out by reference,
// so the test sets the boundary directly.
TEST_F(CoreTest, AnAccumulatorOfExactlyATenthDeliversNoTick) {
    MgrA::instance();
    SingleBase::deltaTime() = 0.1f;
    EXPECT_EQ(frame(0.0f), 0);
    EXPECT_FLOAT_EQ(SingleBase::deltaTime(), 0.1f);
}

TEST_F(CoreTest, ManagersRunInFirstAccessOrderUnderOneRoot) {
    MgrB* b = MgrB::instance();
    MgrA* a = MgrA::instance();
    EXPECT_EQ(MgrB::instance(), b);
    // Each manager gets its update and its tick before the next one's turn, so the tags come in
    // pairs and not as u2, u1, t2, t1.
    frame(0.2f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"u2", "t2", "u1", "t1"}));

    eng::GameObject* root = engine.find("RootSingle");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->persistent());
    EXPECT_EQ(root->childCount(), 2u);
    EXPECT_EQ(a->gameObject()->name(), "Mgr<1>");
    EXPECT_EQ(a->gameObject()->parent(), root);
    int roots = 0;
    // A true comparison adds 1, so a second root made for the second manager would give 2.
    for (auto& r : engine.scene().roots()) roots += r->name() == "RootSingle";
    EXPECT_EQ(roots, 1);
}

TEST_F(CoreTest, ADestroyedManagerIsSkippedAndMadeAfreshOnAccess) {
    MgrA* a = MgrA::instance();
    MgrB::instance();
    engine.destroy(a->gameObject());
    // Completes the destruction now, so that the next pass meets an entry whose manager is gone.
    engine.scene().flushDestroyed();
    frame(0.0f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"u2"}));
    MgrA* again = MgrA::instance();
    EXPECT_NE(again, nullptr);
    // The dead entry is skipped but not taken out: the old MgrA, MgrB and the new MgrA make 3.
    EXPECT_EQ(SingleBase::listSingle().size(), 3u);
}

// Base Init marks the start and keeps the callback, but neither sets inited nor calls back. A
// manager has to set inited itself, as Quick does further down.
TEST_F(CoreTest, BaseInitAndDisposeSetTheFlags) {
    MgrA* a = MgrA::instance();
    bool called = false;
    a->Init([&] { called = true; });
    EXPECT_FALSE(a->inited);
    EXPECT_TRUE(a->initing);
    EXPECT_TRUE(a->initComplete);
    EXPECT_FALSE(called);
    SingleBase::DisposeAll();
    EXPECT_FALSE(a->initing);
}

class Plain : public Singleton<Plain> {
public:
    int value = 7;
};

TEST_F(CoreTest, ASecondSingletonConstructionFails) {
    // Makes the one instance; without it the construction below would be the first and would not
    // throw.
    EXPECT_EQ(Plain::instance().value, 7);
    EXPECT_EQ(&Plain::instance(), &Plain::instance());
    try {
        Plain second;
        FAIL() << "constructed a second singleton";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "This Plain Singleton is not null !");
    }
}

TEST_F(CoreTest, GOEnhanceHelpers) {
    eng::GameObject* p = GOEnhance::CreateDontDestroy("");
    EXPECT_EQ(p->name(), "GameObject");
    EXPECT_TRUE(p->persistent());
    eng::GameObject* o = engine.createObject("o");
    // Moved off the origin so that the zero position below can only come from SetParent.
    o->transform().setLocalPosition({3, 3, 3});
    EXPECT_FALSE(GOEnhance::SetParent(static_cast<eng::GameObject*>(nullptr), p));
    EXPECT_FALSE(GOEnhance::SetParent(o, nullptr));
    EXPECT_TRUE(GOEnhance::SetParent(o, p));
    EXPECT_EQ(o->parent(), p);
    EXPECT_EQ(o->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_FALSE(GOEnhance::SetActive(nullptr, false));
}

TEST_F(CoreTest, MainRunsTheLoopOnlyOnceStartedAndTheBackKeyAlwaysQuits) {
    MgrA::instance();
    engine.createObject("Main")->addComponent<Main>();
    engine.tick(0.2f);
    EXPECT_TRUE(Main::inited);
    EXPECT_EQ(ticksIn(g_calls), 1);
    EXPECT_EQ(engine.time().targetFrameRate(), 60);

    // The flag is static, so clearing it stands for a start-up still under way. The 0.2 frame is
    // long enough for a tick, so empty calls mean that the loop was held back.
    Main::inited = false;
    g_calls.clear();
    engine.input().pushKey(eng::Key::Back);
    engine.tick(0.2f);
    EXPECT_TRUE(g_calls.empty()) << "no manager loop before start-up has finished";
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(CoreTest, HubHandlersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
    MgrMsg::ChangeKillCount.raise();  // nothing added: nothing happens
    std::string order;
    MgrMsg::ChangeDiamond.add([&](int d, bool add) { order += "a" + std::to_string(d) + (add ? "+" : "-"); });
    auto b = [&](int, bool) { order += "b"; };
    MgrMsg::ChangeDiamond.add(b);
    MgrMsg::ChangeDiamond.add(b);
    MgrMsg::ChangeDiamond.raise(5, true);
    EXPECT_EQ(order, "a5+bb");
}

// No fixture here, as the test itself has to end one engine before it makes the next.
TEST(CoreFreshEngine, HubAndManagersStartCleanWithANewEngine) {
    {
        eng::Engine first;
        MgrMsg::CreatBoss.add([] {});
        MgrA::instance();
        EXPECT_EQ(MgrMsg::CreatBoss.count(), 1u);
    }
    eng::Engine second;
    EXPECT_EQ(MgrMsg::CreatBoss.count(), 0u);
    EXPECT_TRUE(SingleBase::listSingle().empty());
    // Asks exists(), because instance() would create the manager.
    EXPECT_FALSE(MgrA::exists());
}

// Plain singles: one hears the diamonds, the other tells of them as it goes.
class Listener : public Singleton<Listener> {
public:
    void heard(int d, bool) { g_calls.push_back("listener " + std::to_string(d)); }
};
class Raiser : public Singleton<Raiser> {
public:
    ~Raiser() override { MgrMsg::ChangeDiamond.raise(3, true); }
};

TEST(CoreFreshEngine, AMemberHandlerRunsWhileItsOwnerLivesAndNeverOnceItIsGone) {
    // Without the CoreTest fixture nothing else clears the tags.
    g_calls.clear();
    {
        eng::Engine engine;
        // Made before the listener on purpose: singles are freed in reverse order, so the raiser's
        // destructor raises 3 when the listener has gone, and "listener 3" must not appear.
        Raiser::instance();
        MgrMsg::ChangeDiamond.add(&Listener::instance(), &Listener::heard);
        MgrA* mgr = MgrA::instance();
        MgrMsg::ChangeDiamond.add(mgr, &MgrA::heard);
        MgrMsg::ChangeDiamond.raise(1, true);
        engine.destroy(mgr->gameObject());
        engine.scene().flushDestroyed();
        MgrMsg::ChangeDiamond.raise(2, true);
        // Leaving frees the listener before the raiser, which raises once more.
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"listener 1", "mgr 1", "listener 2"}));
}

}  // namespace

namespace {

// Sets inited as soon as it is started.
template <int N>
class Quick : public SingleMono<Quick<N>> {
public:
    void Init(std::function<void()> complete) override {
        SingleBase::Init(std::move(complete));
        g_calls.push_back("init" + std::to_string(N));
        this->inited = true;
    }
};

// Starting a manager and removing it take a frame each: frame 1 starts the first, 2 removes it, 3
// starts the second, 4 removes it. Frame 5 finds the queue empty and frame 6 calls back.
TEST_F(CoreTest, QueueStartsAndRemovesOneManagerPerFrameThenCallsBackAFrameLater) {
    QueueMgr* q = QueueMgr::instance();
    q->addMember(Quick<1>::instance());
    q->addMember(Quick<2>::instance());
    int calledAt = -1;
    q->begin([&] { calledAt = static_cast<int>(engine.time().frameCount()); });
    std::vector<std::string> perFrame;
    for (int f = 1; f <= 7; ++f) {
        g_calls.clear();
        engine.tick(0.016f);
        std::string s = std::to_string(q->mgrs.size());
        for (auto& c : g_calls) s += c;
        perFrame.push_back(s);
    }
    EXPECT_EQ(perFrame, (std::vector<std::string>{"2init1", "1", "1init2", "0", "0", "0", "0"}));
    EXPECT_EQ(calledAt, 6) << "the queue is seen empty in frame 5";
    EXPECT_TRUE(q->inited);
    EXPECT_FALSE(q->begined);
}

// Frame 1 finds nothing to start and frame 2 calls back, the same one-frame gap as after a full
// queue.
TEST_F(CoreTest, AnEmptyQueueCallsBackOneFrameAfterItsFirstStep) {
    QueueMgr* q = QueueMgr::instance();
    int calledAt = -1;
    q->begin([&] { calledAt = static_cast<int>(engine.time().frameCount()); });
    for (int f = 0; f < 3; ++f) engine.tick(0.016f);
    EXPECT_EQ(calledAt, 2);
}

// The queue waits for inited, which MgrA never sets, so its entry stays at the head. Ten frames
// are more than the six that two quick managers need.
TEST_F(CoreTest, AManagerThatNeverFinishesBlocksTheQueue) {
    QueueMgr* q = QueueMgr::instance();
    q->addMember(MgrA::instance());  // base Init leaves initing set
    bool called = false;
    q->begin([&] { called = true; });
    for (int f = 0; f < 10; ++f) engine.tick(0.016f);
    EXPECT_FALSE(called);
    EXPECT_EQ(q->mgrs.size(), 1u);
}

}  // namespace
