// The engine's per-frame paths on their own: a scene of components, timed
// routines waiting and tweens running. Reports nanoseconds per frame and heap
// allocations per frame in steady state (counted by the replaced global
// operator new below); a steady frame should allocate nothing.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"

#include "engine/scene/Component.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Waits on game time forever, a frame at a time and a second at a time.
class Waiter : public eng::ComponentOf<Waiter> {
public:
    void start() override {
        startRoutine(everyFrame());
        startRoutine(everySecond());
    }
    void update() override { ++updates; }
    long long updates = 0;

private:
    eng::Routine everyFrame() {
        for (;;) co_await eng::NextFrame{};
    }
    eng::Routine everySecond() {
        for (;;) co_await eng::WaitSeconds{1.0f};
    }
};

void steadyFrames(benchmark::State& state) {
    eng::Log::setConsole(false);
    eng::Engine engine;
    const int objects = static_cast<int>(state.range(0));
    eng::GameObject* root = engine.createObject("Root");
    for (int i = 0; i < objects; ++i) {
        eng::GameObject* o = engine.createObject("o" + std::to_string(i), root);
        o->addComponent<Waiter>();
        // Long tweens, so they keep running through the measurement.
        eng::Tweens::moveLocal(o, {1, 2, 3}, 1e6f);
        eng::Tweens::rotateLocal(o, {0, 0, 360000}, 1e6f);
    }
    for (int i = 0; i < 120; ++i) engine.tick(kStep);

    long long before = allocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.tick(kStep);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
    state.counters["objects"] = objects;
}

}  // namespace

BENCHMARK(steadyFrames)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
