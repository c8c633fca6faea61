/*
 * Checks when routines, which are coroutines owned by a component, resume and when their frames
 * are freed. The tests start a routine through a Host, advance an engine with ticks, and compare
 * the frame number or log lines the routine wrote. Frame 0 is the time before the first tick.
 * Within a frame, component updates come first, then NextFrame waits, then tweens, then EndOfFrame
 * waits, and the expected numbers follow from that order. A FrameGone local in a coroutine body
 * reports the end of its frame, which tells a stopped routine from one that is still waiting.
 */
#include "engine/scene/Component.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct FrameGone {
    // Points at a variable of the test, which must outlive the coroutine frame, since the
    // destructor writes through it.
    bool* flag;
    ~FrameGone() { *flag = true; }
};

// A component that runs routines the way game code writes them: as members.
class Host : public Component {
public:
    void update() override {
        // The exchange empties the member before the call, so the callback runs once and may
        // itself set a new one for the following update.
        if (onNextUpdate) std::exchange(onNextUpdate, nullptr)(*this);
    }

    // Counts one tick per frame through `this`, until stopped.
    Routine tickForever(bool* frameGone) {
        // The loop below has no exit, so the flag can only be set by destroying the suspended
        // frame. The guard exists once the body has begun to run.
        FrameGone guard{frameGone};
        for (;;) {
            co_await NextFrame{};
            // Goes through `this`, so a resume after the Host was freed would touch dead memory;
            // the count also shows how often the routine was resumed.
            ++ticks;
        }
    }

    // The coroutine frame keeps only a reference to the log, so the caller's vector has to stay
    // alive until the routine ends or is stopped.
    Routine child(std::vector<std::string>& log) {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end @" + std::to_string(engine().time().frameCount()));
    }

    Routine parent(std::vector<std::string>& log) {
        log.push_back("parent start");
        // The awaited routine runs at once up to its first wait, and this one goes on in the same
        // frame in which the child ends.
        co_await child(log);
        log.push_back("parent after child @" + std::to_string(engine().time().frameCount()));
        co_await child(log);
        log.push_back("parent end");
    }

    std::function<void(Host&)> onNextUpdate;  // runs once, in the next update
    int ticks = 0;
};

// Writes the number of the frame in which the wait let go. The wait is copied into the coroutine
// frame, while the engine and `at` are references that must stay valid for as long as the routine
// can resume.
template <class Wait>
Routine resumeAfter(Wait wait, Engine& engine, int64_t& at) {
    co_await wait;
    at = engine.time().frameCount();
}

// Members are initialised in the order they are declared, so the engine has to stay above the
// object and the host made from it.
struct RoutineTest : ::testing::Test {
    Engine engine;
    GameObject* obj = engine.createObject("Host");
    Host* host = obj->addComponent<Host>();

    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
};

// One row of the wait table. It holds a factory instead of a Routine because each row gets an
// engine of its own, and the routine needs that engine and its result variable.
struct WaitCase {
    const char* name;
    std::function<Routine(Engine&, int64_t&)> make;
    float timeScale;
    float dt;
    bool startInFirstUpdate;  // else started before the first frame (frame 0)
    int64_t resumeFrame;      // -1: not within 40 frames
};

TEST_F(RoutineTest, WaitsResumeInTheFrameTheirRuleGives) {
    auto next = [](Engine& e, int64_t& at) { return resumeAfter(NextFrame{}, e, at); };
    auto end = [](Engine& e, int64_t& at) { return resumeAfter(EndOfFrame{}, e, at); };
    // The inner lambda copies `s`, because it is called long after this outer call has returned.
    auto secs = [](float s) {
        return [s](Engine& e, int64_t& at) { return resumeAfter(WaitSeconds{s}, e, at); };
    };
    auto real = [](float s) {
        return [s](Engine& e, int64_t& at) { return resumeAfter(WaitRealSeconds{s}, e, at); };
    };
    auto untilFrame4 = [](Engine& e, int64_t& at) {
        return resumeAfter(WaitUntil{[&e] { return e.time().frameCount() >= 4; }}, e, at);
    };
    // With 0.1 s frames, 0.3 s started at frame 0 ends in frame 3; started in the update of frame
    // 1 it ends in frame 4, since that frame's own time does not count. Double speed adds 0.2 a
    // frame, so 0.4 passes 0.3 in frame 2. In the 60 fps row, rounding in the sum of thirty float
    // steps must not push the resume to frame 31.
    const WaitCase cases[] = {
        {"next frame from frame 0", next, 1, 0.1f, false, 1},
        {"next frame from an update", next, 1, 0.1f, true, 2},
        {"end of frame from frame 0", end, 1, 0.1f, false, 1},
        {"end of frame from an update: same frame", end, 1, 0.1f, true, 1},
        {"0.3 game s", secs(0.3f), 1, 0.1f, false, 3},
        {"0.3 game s from an update", secs(0.3f), 1, 0.1f, true, 4},
        {"0.3 game s at double speed", secs(0.3f), 2, 0.1f, false, 2},
        {"0.3 game s held by time scale 0", secs(0.3f), 0, 0.1f, false, -1},
        {"0.3 real s under time scale 0", real(0.3f), 0, 0.1f, false, 3},
        {"0.5 game s at 60 fps is 30 frames", secs(0.5f), 1, 1 / 60.0f, false, 30},
        {"zero seconds still waits a frame", secs(0), 1, 0.1f, false, 1},
        {"until a condition", untilFrame4, 1, 0.1f, false, 4},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Host* h = e.createObject("Host")->addComponent<Host>();
        e.time().setTimeScale(c.timeScale);
        int64_t at = -1;
        if (c.startInFirstUpdate) {
            // Everything is captured by reference, which holds because the callback runs in the
            // first tick below, within this pass of the loop.
            h->onNextUpdate = [&](Host& self) { self.startRoutine(c.make(e, at)); };
        } else {
            h->startRoutine(c.make(e, at));
        }
        // Stops at the first resume, so only the row expected to stay at -1 runs the full 40
        // frames.
        for (int i = 0; i < 40 && at < 0; ++i) e.tick(c.dt);
        EXPECT_EQ(at, c.resumeFrame);
        // A wait that never ended must still be held by the scheduler, and a finished routine must
        // have left it.
        EXPECT_EQ(e.routines().count(), c.resumeFrame < 0 ? 1u : 0u);
    }
}

// The tween moves x by 0.25 in each 0.25 s frame. The routine starts in the update of frame 1,
// sees 0.25 at that frame's end, still 0.25 at NextFrame in frame 2 because tweens have not run
// yet, and 0.5 at the end of frame 2.
TEST_F(RoutineTest, EndOfFrameSeesThisFramesTweensAndNextFrameComesBeforeThem) {
    Tweens::moveLocal(obj, {1, 0, 0}, 1).setEase(Ease::Linear);
    std::vector<float> seen;
    // Takes what it needs as parameters, not captures: parameters are stored in the coroutine
    // frame, whereas captures stay in the lambda object and are lost if that goes before the
    // routine ends.
    auto watch = [](Transform& tf, std::vector<float>& seen) -> Routine {
        co_await EndOfFrame{};
        seen.push_back(tf.localPosition().x);
        co_await NextFrame{};
        seen.push_back(tf.localPosition().x);
        co_await EndOfFrame{};
        seen.push_back(tf.localPosition().x);
    };
    host->onNextUpdate = [&](Host& self) { self.startRoutine(watch(obj->transform(), seen)); };
    frames(2, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.25f, 0.5f}));
}

TEST_F(RoutineTest, StartRunsTheBodyAtOnceAndAwaitedRoutinesRunToTheirEnd) {
    std::vector<std::string> log;
    RoutineId id = host->startRoutine(host->parent(log));
    EXPECT_NE(id, 0u);
    // Both bodies have run to the child's first wait before any tick.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(engine.routines().running(id));

    frames(2);
    // In frame 1 the first child ends, the parent resumes and the second child starts, all without
    // an extra frame in between. Frame 2 then ends the second child and the parent together.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end @1",
                                             "parent after child @1", "child start", "child end @2",
                                             "parent end"}));
    EXPECT_FALSE(engine.routines().running(id));
    EXPECT_EQ(engine.routines().count(), 0u);
}

// The inner routine waits twice, so after one frame it sits at its second wait with both frames
// alive. One more frame ends the chain normally; stopping the outer id must free the inner frame
// as well.
TEST_F(RoutineTest, FinishedAndStoppedRoutinesFreeEveryFrameOfTheirChain) {
    auto inner = [](bool* flag) -> Routine {
        FrameGone guard{flag};
        co_await NextFrame{};
        co_await NextFrame{};
    };
    // The inner lambda is passed by value and so lives in the outer frame for as long as the await
    // on it.
    auto outer = [](bool* outerFlag, bool* innerFlag, decltype(inner) child) -> Routine {
        FrameGone guard{outerFlag};
        co_await child(innerFlag);
    };
    for (bool stopInside : {false, true}) {
        SCOPED_TRACE(stopInside ? "stopped inside the awaited routine" : "run to the end");
        bool outerGone = false, innerGone = false;
        RoutineId id = host->startRoutine(outer(&outerGone, &innerGone, inner));
        frames(1);
        EXPECT_FALSE(outerGone || innerGone);
        if (stopInside) host->stopRoutine(id);
        // Zero frames after a stop: the guards must have run inside stopRoutine itself, not in a
        // later tick.
        frames(stopInside ? 0 : 1);
        EXPECT_TRUE(innerGone);
        EXPECT_TRUE(outerGone);
        EXPECT_EQ(engine.routines().count(), 0u);
    }
}

// One way for an owner to end or go inactive. It gets the whole set of objects so that a row can
// act on the parent, the object or the component.
struct OwnerCase {
    const char* name;
    std::function<void(Engine&, GameObject* parent, GameObject* obj, Host* host)> end;
    bool endInsideUpdate;  // done during the frame's component updates, before the routine phase
};

TEST_F(RoutineTest, ARoutineNeverRunsOnceItsOwnerIsGoneOrInactive) {
    const OwnerCase cases[] = {
        {"object destroyed", [](Engine& e, GameObject*, GameObject* o, Host*) { e.destroy(o); }, false},
        {"object destroyed in an update", [](Engine& e, GameObject*, GameObject* o, Host*) { e.destroy(o); }, true},
        {"component destroyed in an update", [](Engine& e, GameObject*, GameObject*, Host* h) { e.destroy(h); },
         true},
        {"parent destroyed", [](Engine& e, GameObject* p, GameObject*, Host*) { e.destroy(p); }, false},
        {"object deactivated", [](Engine&, GameObject*, GameObject* o, Host*) { o->setActive(false); }, false},
        {"parent deactivated in an update", [](Engine&, GameObject* p, GameObject*, Host*) { p->setActive(false); },
         true},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject* parent = e.createObject("Parent");
        GameObject* o = e.createObject("Host", parent);
        Host* h = o->addComponent<Host>();
        // Tells after the ticks whether the host was destroyed or only deactivated; the raw
        // pointer `h` must not be used to find out.
        Weak<Host> alive = h;
        bool frameGone = false;
        h->startRoutine(h->tickForever(&frameGone));
        e.tick(0.1f);
        ASSERT_EQ(h->ticks, 1);

        if (c.endInsideUpdate) {
            // This runs in the updates of frame 2, with the routine due later in that same frame.
            // The tick count must stay at 1, so the stop has to take effect before the routine
            // phase.
            h->onNextUpdate = [&](Host&) { c.end(e, parent, o, h); };
        } else {
            c.end(e, parent, o, h);
        }
        for (int i = 0; i < 3; ++i) e.tick(0.1f);
        if (alive) {
            EXPECT_EQ(alive->ticks, 1);
            // Switches both on, since the row may have turned off either one, and the host is
            // active only if both are.
            parent->setActive(true);
            o->setActive(true);
            for (int i = 0; i < 3; ++i) e.tick(0.1f);
            EXPECT_EQ(alive->ticks, 1) << "a stopped routine stays stopped after reactivation";
        }
        EXPECT_TRUE(frameGone);
        EXPECT_EQ(e.routines().count(), 0u);
    }
}

// A running coroutine cannot be destroyed under its own feet, so the body goes on to its next wait
// and is freed there. The line after setActive is logged, the one after the second wait is not.
TEST_F(RoutineTest, ARoutineThatStopsItsOwnOwnerRunsToItsNextWaitAndNoFurther) {
    std::vector<std::string> log;
    bool frameGone = false;
    auto selfStop = [](GameObject* o, std::vector<std::string>& log, bool* flag) -> Routine {
        FrameGone guard{flag};
        co_await NextFrame{};
        o->setActive(false);
        log.push_back("after deactivating");
        co_await NextFrame{};
        log.push_back("resumed");
    };
    host->startRoutine(selfStop(obj, log, &frameGone));
    frames(1);
    EXPECT_TRUE(frameGone);
    // Brings the owner back to show that the routine does not pick up again from its second wait.
    obj->setActive(true);
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"after deactivating"}));
}

// The condition is called while the routine is suspended, and it stops the very routine it belongs
// to. Its true result must then be ignored: the frame is freed and the line after the wait does
// not run.
TEST_F(RoutineTest, AConditionThatDeactivatesItsOwnerStopsTheRoutineSafely) {
    bool frameGone = false, resumed = false;
    auto waiter = [](GameObject* o, bool* flag, bool* resumed) -> Routine {
        FrameGone guard{flag};
        co_await WaitUntil{[o] {
            o->setActive(false);
            return true;
        }};
        *resumed = true;
    };
    host->startRoutine(waiter(obj, &frameGone, &resumed));
    frames(2);
    EXPECT_TRUE(frameGone);
    EXPECT_FALSE(resumed);
}

// In frame 1 the spawner starts 50 NextFrame waits during the NextFrame phase and 50 EndOfFrame
// waits during the end phase. Each must wait for that phase of frame 2, not run in the walk that
// is already going on.
TEST_F(RoutineTest, RoutinesStartedDuringAPhaseRunOnceAtTheirOwnTime) {
    std::vector<Host*> others;
    for (int i = 0; i < 50; ++i) others.push_back(engine.createObject("Other")->addComponent<Host>());
    // Sized up front and not grown later, because the routines hold references to single elements.
    std::vector<int64_t> nextAt(others.size(), -1), endAt(others.size(), -1);
    auto spawner = [](Engine& e, std::vector<Host*>& hosts, std::vector<int64_t>& next,
                      std::vector<int64_t>& end) -> Routine {
        co_await NextFrame{};
        // Enough starts to grow the scheduler's list while it walks it.
        for (size_t i = 0; i < hosts.size(); ++i) hosts[i]->startRoutine(resumeAfter(NextFrame{}, e, next[i]));
        co_await EndOfFrame{};
        for (size_t i = 0; i < hosts.size(); ++i) hosts[i]->startRoutine(resumeAfter(EndOfFrame{}, e, end[i]));
    };
    host->startRoutine(spawner(engine, others, nextAt, endAt));
    frames(1);
    // The 100 new routines are still waiting, and the spawner itself has finished and left the
    // count.
    EXPECT_EQ(engine.routines().count(), 2 * others.size()) << "none of the new ones ran again in frame 1";
    frames(1);
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(nextAt[i], 2);
        EXPECT_EQ(endAt[i], 2);
    }
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StoppingByIdOrAllTouchesOnlyTheOwnersRoutines) {
    Host* other = engine.createObject("Other")->addComponent<Host>();
    bool goneA = false, goneB = false, goneC = false;
    RoutineId a = host->startRoutine(host->tickForever(&goneA));
    RoutineId b = host->startRoutine(host->tickForever(&goneB));
    RoutineId c = other->startRoutine(other->tickForever(&goneC));

    other->stopRoutine(a);  // not its routine
    EXPECT_TRUE(engine.routines().running(a));
    host->stopRoutine(a);
    EXPECT_TRUE(goneA);
    EXPECT_FALSE(engine.routines().running(a));
    frames(1);
    // Two routines were started on this host, but only the second is left to count this frame.
    EXPECT_EQ(host->ticks, 1);

    host->stopAllRoutines();
    EXPECT_TRUE(goneB);
    EXPECT_FALSE(goneC);
    EXPECT_FALSE(engine.routines().running(b));
    EXPECT_TRUE(engine.routines().running(c));
    frames(1);
    EXPECT_EQ(host->ticks, 1);
    // The other host ticked in both frames, untouched by what was stopped on the first.
    EXPECT_EQ(other->ticks, 2);
    other->stopAllRoutines();
    EXPECT_TRUE(goneC);
}

// Making the Routine object does not run its body; startRoutine does. On an inactive owner it
// returns id 0 and drops the routine, so turning the object on later has nothing to run.
TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    obj->setActive(false);
    bool ran = false;
    auto body = [](bool* ran) -> Routine {
        *ran = true;
        co_return;
    };
    EXPECT_EQ(host->startRoutine(body(&ran)), 0u);
    obj->setActive(true);
    frames(1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, AnOwnerStartingAgainAfterItsRoutinesEndedIsStoppedAgain) {
    // Each step leaves the host with no routine running, then starts one that only a
    // deactivation can end.
    auto once = [](bool* ran) -> Routine {
        *ran = true;
        co_return;
    };
    // Starts a new routine from the destructor of a coroutine local, which means in the middle of
    // the scheduler's freeing of the old frame.
    struct RestartOnGone {
        Host* host;
        bool* flag;
        ~RestartOnGone() { host->startRoutine(host->tickForever(flag)); }
    };
    bool restartedGone = false;
    auto restarter = [](Host* h, bool* flag) -> Routine {
        RestartOnGone guard{h, flag};
        for (;;) co_await NextFrame{};
    };
    // Each step is a different way for the host's routines to come to an end before the next
    // start. The owner must be tracked again after any of them, or the deactivation below would
    // miss the new routine.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"stopped all", [&] { host->stopAllRoutines(); }},
        {"deactivated", [&] {
             obj->setActive(false);
             obj->setActive(true);
         }},
        {"ended by itself",
         [&] {
             // A local is enough here: the body has no wait, so it finishes inside startRoutine
             // and the pointer is not used later.
             bool ran = false;
             host->startRoutine(once(&ran));
             ASSERT_TRUE(ran);
         }},
        {"a stopped frame started another", [&] {
             host->startRoutine(restarter(host, &restartedGone));
             host->stopAllRoutines();
         }},
    };
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        bool gone = false;
        // Starting and stopping one first makes the step begin with an owner that has already had
        // routines.
        host->startRoutine(host->tickForever(&gone));
        host->stopAllRoutines();
        step();
        bool nowGone = false;
        host->ticks = 0;
        host->startRoutine(host->tickForever(&nowGone));
        obj->setActive(false);
        EXPECT_TRUE(nowGone);
        obj->setActive(true);
        frames(2);
        // Two frames after reactivation there are still no ticks, so the routine was really ended
        // and not just paused.
        EXPECT_EQ(host->ticks, 0);
        EXPECT_EQ(engine.routines().count(), 0u);
    }
    // Looked at after the loop, because the routine started by the guard may end as late as the
    // deactivation that follows its step.
    EXPECT_TRUE(restartedGone);
}

}  // namespace
