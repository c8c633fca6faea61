// The running duel, headless: game logic alone (no drawing), one 1/60 s frame
// per iteration, after a warm-up that lasts until each opponent model has
// dropped in once, a boss has been won and lost and a lost one entered again
// (the pools', popups' and buttons' first uses; a few minutes of play here), with the analytics history and the
// log filled to what they keep, as in a long session. Reports frames per second of
// logic and heap calls per frame, counted by the replaced global
// operator new below and GMP's memory functions, and the share of frames that allocate nothing (the
// rest are frames where something happens: a hit, a kill, a pickup, a first
// use of a pooled thing). "idle" lets the duel play itself; "tapping" adds a tap
// on the playfield every half second. In both the player (tests/support/DuelPlayer)
// closes each popup that opens (a won or lost boss, a level-up), so the duel keeps
// running instead of waiting under a popup with the clock stopped, and fights a
// lost boss again from the HUD's button; `paused_pct` is the share of frames whose
// game clock stood still all the same.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "tests/support/DuelPlayer.h"

namespace {

constexpr long long kMaxWarmUp = 200000;

void run(benchmark::State& state, bool tap) {
    DuelPlayer duel(SLAP_CONTENT_DIR, tap);
    if (!duel.warmUp(kMaxWarmUp)) std::fprintf(stderr, "the warm-up did not see every model and boss popup\n");
    const long long warmUpFrames = duel.frames();
    duel.fillHistories();
    const long long before = allocationCount();
    long long quietFrames = 0;
    for (auto _ : state) {
        const long long start = allocationCount();
        duel.frame();
        if (allocationCount() == start) ++quietFrames;
    }
    const long long allocations = allocationCount() - before;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["frames_without_alloc_pct"] =
        100.0 * static_cast<double>(quietFrames) / static_cast<double>(state.iterations());
    state.counters["paused_pct"] =
        100.0 * static_cast<double>(duel.pausedFrames()) / static_cast<double>(state.iterations());
    state.counters["popups_closed"] = static_cast<double>(duel.popupsClosed());
    state.counters["bosses_entered"] = static_cast<double>(duel.bossesEntered());
    state.counters["warm_up_frames"] = static_cast<double>(warmUpFrames);
}

void BM_DuelIdle(benchmark::State& state) { run(state, false); }
void BM_DuelTapping(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_DuelIdle)->Iterations(36000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuelTapping)->Iterations(36000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
