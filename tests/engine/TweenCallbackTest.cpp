#include "bench/AllocCounter.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

using namespace eng;

namespace {

// Counts its calls and the copies of it still alive.
struct Probe {
    int* calls;
    int* alive;
    Probe(int* c, int* a) : calls(c), alive(a) { ++*alive; }
    Probe(const Probe& o) : calls(o.calls), alive(o.alive) { ++*alive; }
    Probe(Probe&& o) noexcept : calls(o.calls), alive(o.alive) { ++*alive; }
    ~Probe() { --*alive; }
    void operator()() const { ++*calls; }
};

// A callable too large to sit inside the callback.
struct LargeProbe {
    Probe probe;
    std::array<char, TweenCallback::kRoom> padding{};
    void operator()() const { probe(); }
};

template <class F>
void expectCalledMovedAndFreedOnce(const char* what, F make) {
    SCOPED_TRACE(what);
    int calls = 0, alive = 0;
    {
        TweenCallback first = make(&calls, &alive);
        ASSERT_TRUE(first);
        EXPECT_EQ(alive, 1);
        TweenCallback second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_EQ(alive, 1);
        // The way a tween fires its callback: taken out first, then called.
        std::exchange(second, nullptr)();
        EXPECT_FALSE(second);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(alive, 0) << "the taken callback is freed once called";

        TweenCallback third = make(&calls, &alive);
        TweenCallback fourth = make(&calls, &alive);
        third = std::move(fourth);  // drops the one it held
        EXPECT_EQ(alive, 1);
        third();
        EXPECT_EQ(calls, 2);
        third = nullptr;
        EXPECT_EQ(alive, 0);
        third = make(&calls, &alive);
    }
    EXPECT_EQ(alive, 0) << "freed with the callback";
}

TEST(TweenCallbackTest, SmallAndLargeCallablesAreCalledMovedAndFreedOnce) {
    expectCalledMovedAndFreedOnce("inside", [](int* c, int* a) { return Probe(c, a); });
    expectCalledMovedAndFreedOnce("on the heap", [](int* c, int* a) { return LargeProbe{Probe(c, a)}; });
}

// Pickups and floating numbers arm a tween with a callback on every move: once
// the pools are warm, a round of them must not reach the heap.
TEST(TweenCallbackTest, ArmingTweensWithCallbacksAllocatesNothingOnceWarm) {
    Engine engine;
    GameObject* coin = engine.createObject("coin");
    int landed = 0, killed = 0;
    auto round = [&] {
        Weak<GameObject> self(coin);
        const int worth = 3;
        Tweens::moveLocal(coin, {0, 1, 0}, 0.1f).onComplete([self, worth, &landed] {
            if (self) landed += worth;
        });
        Tweens::scaleLocal(coin, {2, 2, 2}, 0.1f).onKill([&killed] { ++killed; });
        for (int i = 0; i < 10; ++i) engine.tick(1.0f / 60);
    };
    round();
    round();
    const long long before = allocationCount();
    for (int i = 0; i < 20; ++i) round();
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_EQ(landed, 22 * 3);
    EXPECT_EQ(killed, 22);
}

}  // namespace
