/*
 * Exercises Engine::post, which takes callbacks from any thread and runs them inside a later
 * tick(). One test floods it from four threads while the main thread ticks, and each callback
 * records where, when and in what order it ran. The other posts from within a callback and checks
 * which tick runs it.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace eng;

namespace {

// Callbacks posted from other threads (the advertising library's) must all run,
// once each, on the main thread, inside tick().
TEST(MainThreadPost, CallbacksFromManyThreadsAllRunOnTheMainThreadInOrder) {
    Engine engine;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    const std::thread::id mainId = std::this_thread::get_id();
    bool inTick = false;
    int offMain = 0, outsideTick = 0, outOfOrder = 0;
    std::vector<int> next(kThreads, 0);  // per poster: the sequence number expected next
    std::vector<int> ran(kThreads, 0);

    std::atomic<int> ready{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            // A starting gate: no poster goes on until all four are up, and the main thread waits
            // for the same count before its first tick, so posting and ticking overlap.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                // t and i are captured by value, as the loop has moved on when the callback runs.
                // Order is checked within each poster; how the four streams mix is left open.
                engine.post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) ++offMain;
                    if (!inTick) ++outsideTick;
                    if (next[t] != i) ++outOfOrder;
                    next[t] = i + 1;
                    ++ran[t];
                });
            }
        });
    }
    // Tick while the posters are still busy, then once more for the stragglers.
    auto tickOnce = [&] {
        inTick = true;
        engine.tick(1.0f / 60);
        inTick = false;
    };
    while (ready.load() < kThreads) std::this_thread::yield();
    for (int f = 0; f < 200; ++f) tickOnce();
    // After the join nothing more can be posted, so one last tick has to empty the queue.
    for (auto& th : posters) th.join();
    tickOnce();

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(outsideTick, 0);
    EXPECT_EQ(outOfOrder, 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(ran[t], kPerThread) << "poster " << t;
}

TEST(MainThreadPost, ACallbackPostedFromACallbackRunsNextTick) {
    Engine engine;
    std::vector<int> order;
    engine.post([&] {
        // The inner callback must not join the batch being run, or the first tick would already
        // give 1, 2.
        order.push_back(1);
        engine.post([&] { order.push_back(2); });
    });
    EXPECT_TRUE(order.empty());
    engine.tick(0.1f);
    EXPECT_EQ(order, std::vector<int>{1});
    engine.tick(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine.tick(0.1f);
    EXPECT_EQ(order.size(), 2u);
}

}  // namespace
