/*
 * Checks tweens by playing them on an Engine with fixed time steps and comparing transforms,
 * callback logs and tween counts with values worked out by hand. A test arms its tweens first,
 * then advances time through tick, then reads the result, so step size times tick count decides
 * where a tween should be. Table-driven tests that play tweens build a fresh Engine for each case,
 * so no tween or time scale leaks into the next one. The remaining playing tests use the fixture's
 * engine and target, which are new for each test. Durations and step counts are tied together:
 * changing one means working out the expected values again.
 */
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr float kEps = 1e-4f;

void expectNear(Vec3 a, Vec3 b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Degrees turned between two angles, the short way.
float turned(float from, float to) {
    // fmod leaves a value between -360 and 360, and the two corrections fold it into (-180, 180].
    // From 350 to 10 gives -340, then 20; from 0 to 270 gives -90. A turn of exactly -180 comes
    // out as 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Distance from p to the straight legs from the origin through `points`.
float distanceToLegs(Vec3 p, const std::vector<Vec3>& points) {
    // Stays at this huge value when there are no points.
    float best = 1e9f;
    Vec3 a{};
    for (Vec3 b : points) {
        Vec3 ab = b - a;
        // Projects p onto the leg and clamps to its ends. For p = (3, 0, 0) and the leg from the
        // origin to (2, 0, 0), u is 6 / 4, clamped to 1, so the distance is 1. A leg needs a
        // length above zero, so neighbouring points must differ and the first must not be the
        // origin.
        float u = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0f, 1.0f);
        best = std::min(best, Vec3::distance(p, a + ab * u));
        a = b;
    }
    return best;
}

struct TweenTest : ::testing::Test {
    Engine engine;
    GameObject* obj = engine.createObject("Target");

    // Advances the fixture's engine only; tests that build their own engine tick it themselves.
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.tick(dt);
    }
    Vec3 pos() const { return obj->transform().localPosition(); }
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBendTheRightWay) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The InOut curves are sampled away from 0.5, where their symmetry gives 0.5 whatever the
    // shape. InOutQuad is sampled in both halves: 2 * 0.25 * 0.25 = 0.125, and 1 - 2 * 0.25 * 0.25
    // = 0.875. The negative Back and Elastic values, and those above 1, pin the overshoot.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f}, {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InBack, 0.5f, -0.08770f},
        {Ease::OutBack, 0.5f, 1.08770f}, {Ease::InOutBack, 0.25f, -0.09968f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.25f, -0.0078125f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, overshooting curves included, because a tween must land
        // on its end value without a leftover error.
        EXPECT_EQ(easeValue(c.ease, 0), 0.0f);
        EXPECT_EQ(easeValue(c.ease, 1), 1.0f);
        EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST_F(TweenTest, TheTimeScaleHoldsScaledTweensAndNotUnscaledOnes) {
    struct Case {
        bool unscaled;
        float timeScale;
        float xAfterHalfASecond;
    };
    // Five ticks of 0.1 s are half a second of real time. At scale 2 a scaled tween has lived its
    // full second and reaches 1, while an unscaled one is still at 0.5.
    const Case cases[] = {{false, 1, 0.5f}, {false, 0, 0}, {true, 0, 0.5f}, {false, 2, 1}, {true, 2, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unscaled) + " at scale " + std::to_string(c.timeScale));
        Engine e;
        GameObject* o = e.createObject("Coin");
        e.time().setTimeScale(c.timeScale);
        Tweens::moveLocal(o, {1, 0, 0}, 1).setEase(Ease::Linear).setUnscaled(c.unscaled);
        for (int i = 0; i < 5; ++i) e.tick(0.1f);
        EXPECT_NEAR(o->transform().localPosition().x, c.xAfterHalfASecond, kEps);
    }
}

TEST_F(TweenTest, DefaultsToOutQuadAndTakesItsStartWhenTheDelayEnds) {
    GameObject* plain = engine.createObject("Plain");
    Tweens::moveLocal(plain, {1, 0, 0}, 1);
    Tweens::moveLocal(obj, {1, 0, 0}, 1).setEase(Ease::Linear).setDelay(0.5f);
    frames(3);
    EXPECT_EQ(pos().x, 0) << "untouched during the delay";
    // Moved while the delay still has 0.2 s to run, so a start captured at creation can be told
    // from one captured when the delay ends.
    obj->transform().setLocalPosition({0.5f, 0, 0});
    frames(2);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75; a linear default would give 0.5.
    EXPECT_NEAR(plain->transform().localPosition().x, 0.75f, kEps);
    frames(5);
    // Linear from 0.5 to 1, half done, is 0.75. Starting from the old position 0 would give 0.5.
    EXPECT_NEAR(pos().x, 0.75f, kEps) << "half way from where it was when the delay ended";
}

TEST_F(TweenTest, AxisMovesOnTheSameObjectLeaveEachOtherAlone) {
    obj->transform().setLocalPosition({0, 3, 7});
    Tweens::moveLocalY(obj, 6, 1).setEase(Ease::Linear);
    Tweens::moveLocalX(obj, -2, 0.5f).setEase(Ease::Linear);
    frames(5);
    // After half a second X has finished and Y is half way from 3 to 6. Z keeps its 7, which shows
    // that an axis move writes back no other component.
    expectNear(pos(), {-2, 4.5f, 7});
    frames(5);
    expectNear(pos(), {-2, 6, 7});
}

TEST_F(TweenTest, EveryKindEndsExactlyOnItsEndValueEvenWithOvershootingEases) {
    GameObject* mover = engine.createObject("Mover");
    GameObject* scaler = engine.createObject("Scaler");
    GameObject* turner = engine.createObject("Turner");
    Tweens::moveLocal(mover, {1, 2, 3}, 0.35f).setEase(Ease::OutElastic);
    Tweens::scaleLocal(scaler, 1.3f, 0.2f).setEase(Ease::InOutBack);
    Tweens::rotateLocal(turner, {0, 90, 0}, 0.25f).setEase(Ease::OutBack);
    // 0.4 s is past all three durations, and 0.35 and 0.25 are not whole numbers of frames, so the
    // last step runs over the end and must still land on the end value.
    frames(4);
    expectNear(mover->transform().localPosition(), {1, 2, 3});
    expectNear(scaler->transform().localScale(), {1.3f, 1.3f, 1.3f});
    expectNear(turner->transform().localEulerAngles(), {0, 90, 0}, 1e-2f);
    // Finished tweens leave the manager by default.
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, RotateBeyond360TurnsTheFullAmountAndShortestTakesTheShortWay) {
    struct Case {
        RotateMode mode;
        float toZ;
        float totalTurn;
    };
    const Case cases[] = {
        {RotateMode::Beyond360, 3690, 3690},
        {RotateMode::Beyond360, -720, -720},
        {RotateMode::Shortest, 270, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toZ);
        Engine e;
        GameObject* o = e.createObject("Enemy");
        Tweens::rotateLocal(o, {0, 0, c.toZ}, 2, c.mode).setEase(Ease::Linear);
        // A single reading cannot tell 3690 degrees from 90, so the turn is summed from the small
        // change of each step.
        float last = o->transform().localEulerAngles().z, total = 0;
        // 410 steps of 0.005 s make 2.05 s, just past the 2 s duration. The fastest case turns
        // 3690 / 2 * 0.005 = 9.2 degrees a step.
        for (int i = 0; i < 410; ++i) {  // under 20 degrees a step, so each step is read the short way
            e.tick(0.005f);
            float now = o->transform().localEulerAngles().z;
            total += turned(last, now);
            last = now;
        }
        EXPECT_NEAR(total, c.totalTurn, 0.1f);
        // Compares the final facing apart from whole turns: 3690 folds to 90, and 270 to -90.
        EXPECT_NEAR(turned(0, last), turned(0, c.toZ), 0.01f);
    }
}

TEST_F(TweenTest, PathsPassThroughTheirPointsInTheirSpace) {
    struct Case {
        PathType type;
        PathSpace space;
        bool curved;  // leaves the straight legs between the points
    };
    const Case cases[] = {
        {PathType::CatmullRom, PathSpace::World, true},
        {PathType::CatmullRom, PathSpace::Local, true},
        {PathType::Linear, PathSpace::World, false},
    };
    // A staircase of right-angle corners, starting from the target's own position.
    const std::vector<Vec3> points{{2, 0, 0}, {2, 2, 0}, {4, 2, 0}, {4, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.space));
        Engine e;
        GameObject* parent = e.createObject("Anchor");
        // The parent's offset makes world and local positions differ by 10, so a path played in
        // the wrong space misses its points by far.
        parent->transform().setLocalPosition({10, 0, 0});
        GameObject* o = e.createObject("Camera", parent);
        o->transform().setPosition({0, 0, 0});
        auto read = [&] {
            return c.space == PathSpace::World ? o->transform().position() : o->transform().localPosition();
        };
        // The path must start at the origin of the space it is read in, because distanceToLegs
        // measures its first leg from there. The world position set above is -10 in local terms.
        if (c.space == PathSpace::Local) o->transform().setLocalPosition({0, 0, 0});
        PathOptions options;
        options.type = c.type;
        options.space = c.space;
        Tweens::path(o, points, 2, options).setEase(Ease::Linear);

        // Keeps the nearest approach to each point over the whole run, since a sample rarely falls
        // exactly on one.
        std::vector<float> closest(points.size(), 1e9f);
        float offLegs = 0;
        // 2.02 s in total, just past the end of the path. The fine step matters: the straight legs
        // are about 8.2 units long, so a step averages about 0.008 and some sample can come within
        // the 0.01 allowed below.
        for (int i = 0; i < 1010; ++i) {
            e.tick(0.002f);
            Vec3 now = read();
            for (size_t k = 0; k < points.size(); ++k)
                closest[k] = std::min(closest[k], Vec3::distance(now, points[k]));
            offLegs = std::max(offLegs, distanceToLegs(now, points));
        }
        for (float d : closest) EXPECT_LT(d, 0.01f);
        expectNear(read(), points.back());
        if (c.curved) {
            // A curve through right-angle corners has to swing off the legs; if it did not, the
            // path type would have been ignored.
            EXPECT_GT(offLegs, 0.1f);
        } else {
            EXPECT_LT(offLegs, kEps);
        }
    }
}

TEST_F(TweenTest, APathWithALookAtFacesThePointAtEveryStep) {
    const Vec3 focus{5, 5, 0};
    obj->transform().setPosition({22.8f, 14.5f, 6.3f});
    PathOptions options;
    options.type = PathType::CatmullRom;
    options.lookAt = focus;
    Tweens::path(obj, {{17.1f, 10.6f, 13.6f}, {10.3f, 6.4f, 12.6f}, {0.68f, 3.63f, 3.56f}}, 2, options);
    // Runs to 2.5 s, so the facing is also checked after the 2 s path has ended.
    for (int i = 0; i < 25; ++i) {
        engine.tick(0.1f);
        Vec3 toFocus = (focus - obj->transform().position()).normalized();
        // Compares the forward direction alone; roll about it is not checked.
        expectNear(obj->transform().forward(), toFocus, 1e-3f);
    }
    expectNear(obj->transform().position(), {0.68f, 3.63f, 3.56f});
}

TEST_F(TweenTest, ShakesStayWithinStrengthFadeAndComeHome) {
    struct Case {
        bool fadeOut, snapping;
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fadeOut) + std::to_string(c.snapping));
        // Each run has its own engine with the same seed, so the two recordings may differ only if
        // the shake draws on something besides the seed.
        auto run = [&c](std::vector<Vec3>& offsets) {
            EngineConfig config;
            config.seed = 7;
            Engine e(config);
            GameObject* cam = e.createObject("Main Camera");
            const Vec3 home{1, 2, 3};
            cam->transform().setLocalPosition(home);
            ShakeOptions options;
            options.strength = 2;
            options.snapping = c.snapping;
            options.fadeOut = c.fadeOut;
            Tweens::shakePosition(cam, 1, options);
            for (int i = 0; i < 105; ++i) {  // a little past the end
                e.tick(0.01f);
                offsets.push_back(cam->transform().localPosition() - home);
            }
        };
        std::vector<Vec3> offsets, again;
        run(offsets);
        run(again);
        EXPECT_EQ(offsets, again) << "same seed, same shake";
        float early = 0, late = 0;
        for (size_t i = 0; i < offsets.size(); ++i) {
            Vec3 o = offsets[i];
            // Rounding moves a component by at most 0.5, so it can lengthen the offset by at most
            // 0.5 * sqrt(3), about 0.87; 0.9 leaves room for that.
            EXPECT_LE(o.length(), 2 + (c.snapping ? 0.9f : kEps));
            if (c.snapping) {
                // Home has whole coordinates, so the offset from it is whole whenever the position
                // is.
                EXPECT_EQ(o, (Vec3{std::round(o.x), std::round(o.y), std::round(o.z)}));
            }
            if (i < 20) early = std::max(early, o.length());
            // Samples from 0.71 s to 0.98 s: late enough for a fade to show, but before the end at
            // 1 s, where the object is back home.
            if (i >= 70 && i < 98) late = std::max(late, o.length());
        }
        EXPECT_GT(early, 1.0f);
        // Snapping is left out because rounding can lift a small faded offset, such as 0.6, to a
        // full unit.
        if (c.fadeOut && !c.snapping) {
            EXPECT_LT(late, early * 0.5f);
        }
        if (!c.fadeOut) {
            EXPECT_GT(late, 1.0f);
        }
        // Exact comparison: the object must return to its starting position without drift.
        EXPECT_EQ(offsets.back(), Vec3{});
    }
}

TEST_F(TweenTest, ASequencePlaysItsPartsInOrderWithPausesAndCallbacks) {
    GameObject* a = engine.createObject("A");
    GameObject* b = engine.createObject("B");
    GameObject* c = engine.createObject("C");
    std::vector<std::string> log;
    // Builds a callback that logs its name with the current frame number, so one list checks both
    // order and timing. The name is captured by value because the callback outlives this call.
    auto note = [&](std::string what) {
        return [this, &log, what] { log.push_back(what + "@" + std::to_string(engine.time().frameCount())); };
    };
    // 1/16 s frames and part lengths in sixteenths keep the times exact.
    const float dt = 0.0625f;
    TweenSequence seq = Tweens::sequence();
    // a fills 0 to 0.25 s, the pause ends at 0.375 s and fires the callback, then b and c run
    // together until 0.625 s. insert places the scale at time 0 without moving the rest. At 1/16 s
    // a frame those times are frames 4, 6 and 10, and the scale ends at frame 2.
    seq.append(Tweens::moveLocalX(a, 1, 0.25f).setEase(Ease::Linear).onComplete(note("a")))
        .appendInterval(0.125f)
        .appendCallback(note("callback"))
        .append(Tweens::moveLocalY(b, 1, 0.25f).setEase(Ease::Linear).onComplete(note("b")))
        .join(Tweens::moveLocalZ(c, 1, 0.25f).setEase(Ease::Linear).onComplete(note("c")))
        .insert(0, Tweens::scaleLocal(c, 2, 0.125f).onComplete(note("scale")));
    seq.onComplete(note("sequence done")).onKill(note("sequence killed"));
    EXPECT_EQ(engine.tweens().count(), 1u) << "the parts belong to the sequence";

    frames(5, dt);
    EXPECT_EQ(b->transform().localPosition().y, 0) << "b has not started yet";
    // Moved at frame 5, before b starts at frame 6. At frame 8 b is half way from 0.5 to 1, so
    // 0.75; a start captured when the sequence was built would give 0.5.
    b->transform().setLocalPosition({0, 0.5f, 0});
    frames(3, dt);
    EXPECT_NEAR(b->transform().localPosition().y, 0.75f, kEps) << "b starts from where it was at its start";
    frames(2, dt);
    // Callbacks that share a frame have a fixed order too: parts in the order they were added,
    // then the sequence's completion, then its kill.
    EXPECT_EQ(log, (std::vector<std::string>{"scale@2", "a@4", "callback@6", "b@10", "c@10", "sequence done@10",
                                             "sequence killed@10"}));
    EXPECT_FALSE(seq.valid());
    EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST_F(TweenTest, AnEmptySequenceCompletesAtOnceAndTakesNoMoreParts) {
    int done = 0;
    TweenSequence seq = Tweens::sequence();
    seq.onComplete([&] { ++done; });
    frames(1);
    EXPECT_EQ(done, 1);
    // The handle is stale by now, since the sequence completed in the first frame. Appending to it
    // must not lose the tween or revive the sequence.
    seq.append(Tweens::moveLocalZ(obj, -5, 0.5f));
    EXPECT_EQ(engine.tweens().count(), 1u) << "the late tween runs on its own";
    frames(5);
    EXPECT_NEAR(pos().z, -5, kEps);
}

TEST_F(TweenTest, KillCompletesOnlyWhenAskedAndAutoKillCanBeTurnedOff) {
    struct Case {
        bool complete;
        float x;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, 0.5f, {"kill"}},
        {true, 1.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        Engine e;
        GameObject* o = e.createObject("Label");
        std::vector<std::string> calls;
        TweenRef t = Tweens::moveLocal(o, {1, 0, 0}, 1).setEase(Ease::Linear);
        t.onComplete([&] { calls.push_back("complete"); }).onKill([&] { calls.push_back("kill"); });
        for (int i = 0; i < 5; ++i) e.tick(0.1f);
        // Killed half way. With completion it first jumps to the end value and reports complete
        // before kill; without, it stays at 0.5.
        t.kill(c.complete);
        EXPECT_FALSE(t.valid());
        // Ten more ticks would carry a surviving tween to 1, so the position check below proves it
        // has stopped.
        for (int i = 0; i < 10; ++i) e.tick(0.1f);
        EXPECT_NEAR(o->transform().localPosition().x, c.x, kEps);
        EXPECT_EQ(calls, c.calls);
    }

    std::vector<std::string> calls;
    TweenRef kept = Tweens::moveLocal(obj, {1, 0, 0}, 0.2f).setAutoKill(false);
    kept.onComplete([&] { calls.push_back("complete"); }).onKill([&] { calls.push_back("kill"); });
    // 0.5 s is well past the 0.2 s duration, yet the tween stays valid and has not reported a
    // kill.
    frames(5);
    EXPECT_TRUE(kept.valid());
    EXPECT_TRUE(kept.isComplete());
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    // Asking for completion on a tween that is already complete adds just the kill; complete is
    // not reported twice.
    kept.kill(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsKilledWithoutTouchingIt) {
    struct Case {
        const char* name;
        bool inSequence;
        float delay;
        bool destroyParent;
    };
    const Case cases[] = {
        {"playing", false, 0, false},
        {"still in its delay", false, 5, false},
        {"its parent destroyed", false, 0, true},
        {"inside a sequence", true, 0, false},
        {"in a sequence part not reached yet", true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        GameObject* parent = e.createObject("Root");
        GameObject* o = e.createObject("Enemy", parent);
        int completed = 0, killed = 0;
        TweenRef t = Tweens::moveLocal(o, {1, 0, 0}, 1).setDelay(c.delay);
        // Stands for whatever owns the callbacks and the lifetime: the tween itself, or the
        // sequence once the tween has been appended to one.
        TweenRef handle = t;
        if (c.inSequence) {
            TweenSequence seq = Tweens::sequence();
            seq.append(t);
            handle = seq;
        }
        handle.onComplete([&] { ++completed; }).onKill([&] { ++killed; });
        for (int i = 0; i < 3; ++i) e.tick(0.1f);
        e.destroy(c.destroyParent ? parent : o);
        // The tween has lived 0.6 s of its 1 s at most, so it cannot finish by itself; a
        // completion counted here would come from the kill.
        for (int i = 0; i < 3; ++i) e.tick(0.1f);
        EXPECT_EQ(killed, 1);
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(handle.valid());
        // Losing one part's target ends the whole sequence, and the part's own handle goes stale
        // with it.
        EXPECT_FALSE(t.valid());
        EXPECT_EQ(e.tweens().count(), 0u);
    }
}

TEST_F(TweenTest, TweensMadeInATweenCallbackFirstMoveNextFrame) {
    // The coin burst: each coin's second leg is made when the first is killed.
    GameObject* second = engine.createObject("Second");
    int arrived = 0;
    Tweens::moveLocal(obj, {0, 1, 0}, 0.25f).setEase(Ease::OutQuad).setUnscaled().onKill([&] {
        Tweens::moveLocal(second, {1, 0, 0}, 1)
            .setEase(Ease::Linear)
            .setUnscaled()
            .setDelay(0.125f)
            .onKill([&] { ++arrived; });
    });
    // Stops scaled time before the first tick, so the movement below depends on both tweens being
    // unscaled. The times are exact in binary, which allows exact comparisons.
    engine.time().setTimeScale(0);
    const float dt = 0.125f;
    frames(2, dt);
    EXPECT_EQ(pos().y, 1);
    // The first tween is gone and the one made in its kill callback is already counted, though it
    // has not advanced.
    EXPECT_EQ(engine.tweens().count(), 1u);
    EXPECT_EQ(second->transform().localPosition().x, 0);
    frames(1, dt);
    // Had the new tween also been advanced in the frame that made it, its delay would be over by
    // now and x would be 0.125.
    EXPECT_EQ(second->transform().localPosition().x, 0) << "its own delay runs first";
    frames(4, dt);
    // Four frames after the delay are 0.5 s of a 1 s linear move; four more finish it and fire its
    // kill callback.
    EXPECT_EQ(second->transform().localPosition().x, 0.5f);
    EXPECT_EQ(arrived, 0);
    frames(4, dt);
    EXPECT_EQ(arrived, 1);
}

}  // namespace
