// What recording costs the window: the ring of the last minutes (and the same
// text a --record file gets) kept while the duel is played with a tap every
// half second, tutorial done, coins and hits on screen. The duel's own logic
// frame is timed first; then, with the ring full (eleven minutes in, so every
// piece has its room), each iteration is the recorder's part of one frame: the
// frame's start, the input snapshot it formats (a tap every half second, as the
// duel player gives) and the frame's end with its check every three seconds.
// Reports the recorder's cost against the logic frame and against a 60 Hz
// frame, the allocations of its steady frames (no check, no new piece: there
// should be none) and the ring's bytes for its minutes.
#include <chrono>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "tests/support/DuelPlayer.h"

#include "app/replay/ReplayHeader.h"
#include "app/replay/ReplayRecorder.h"

#include "engine/Engine.h"
#include "engine/io/Prefs.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr long long kMaxWarmUp = 200000;
constexpr int kTimedFrames = 3600;
constexpr int kRingFillFrames = 11 * 60 * 60;

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// One frame's input as the duel player gives it: a tap every half second.
void pushInput(eng::Engine& engine, long long frame) {
    if (frame % 30 == 0) engine.input().pushPointer(eng::PointerEvent::Kind::Down, {375, 667});
    if (frame % 30 == 1) engine.input().pushPointer(eng::PointerEvent::Kind::Up, {375, 667});
}

void BM_RecorderInTheDuel(benchmark::State& state) {
    DuelPlayer duel(SLAP_CONTENT_DIR, true);
    if (!duel.warmUp(kMaxWarmUp)) std::fprintf(stderr, "the warm-up did not see every model and boss popup\n");
    duel.fillHistories();
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kTimedFrames; ++i) duel.frame();
    const double frameSeconds = secondsSince(started) / kTimedFrames;

    eng::Engine& engine = duel.engine();
    ReplayRecorder recorder(engine);
    recorder.keepRing();
    ReplayHeader header;
    header.build = ReplayHeader::thisBuild();
    ReplayHeader::readStore(engine.prefs(), header.records);
    recorder.begin(header);
    // The ring fills while the duel plays on, recorded as the window records it.
    for (int i = 0; i < kRingFillFrames; ++i) {
        recorder.beginFrame(kStep);
        duel.frame();
        recorder.endFrame();
    }

    long long frame = 0, steadyFrames = 0, steadyAllocations = 0;
    double recorderSeconds = 0;
    for (auto _ : state) {
        pushInput(engine, frame++);
        const long long before = allocationCount();
        auto t = std::chrono::steady_clock::now();
        recorder.beginFrame(kStep);
        engine.input().snapshot();
        engine.time().advance(kStep);
        recorder.endFrame();
        recorderSeconds += secondsSince(t);
        if (recorder.lastFrameSteady()) {
            ++steadyFrames;
            steadyAllocations += allocationCount() - before;
        }
    }
    const double perFrame = recorderSeconds / static_cast<double>(state.iterations());
    state.counters["logic_frame_us"] = frameSeconds * 1e6;
    state.counters["recorder_us_per_frame"] = perFrame * 1e6;
    state.counters["recorder_pct_of_logic_frame"] = 100.0 * perFrame / frameSeconds;
    state.counters["recorder_pct_of_60hz_frame"] = 100.0 * perFrame / kStep;
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_frames_pct"] =
        100.0 * static_cast<double>(steadyFrames) / static_cast<double>(state.iterations());
    state.counters["ring_kb"] = static_cast<double>(recorder.ring()->bytes()) / 1024.0;
    state.counters["ring_minutes"] = recorder.ring()->seconds() / 60.0;
}

BENCHMARK(BM_RecorderInTheDuel)->Iterations(36000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
