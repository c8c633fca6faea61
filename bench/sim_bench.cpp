// The balance simulator end to end: the real binary plays a policy for some
// hours of game time, headless, and writes its table and chart. Reports the
// wall time of the whole run (start-up included) and the game hours played per
// wall second. The target: ten hours of greedy and of noads, each in under four seconds.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

void play(benchmark::State& state, const char* policy) {
    const double hours = static_cast<double>(state.range(0));
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sim-bench-" + std::to_string(getpid()));
    const std::string cmd = std::string("'") + SLAP_BINARY + "' sim --hours " + std::to_string(hours) +
                            " --policy " + policy + " --seed 1 --out '" + dir.string() + "' >/dev/null 2>&1";
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("slapduel sim failed");
            break;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        wall += s;
    }
    std::filesystem::remove_all(dir);
    if (wall > 0) state.counters["game_h_per_s"] = hours * static_cast<double>(state.iterations()) / wall;
}

}  // namespace

BENCHMARK_CAPTURE(play, greedy, "greedy")->Arg(10)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(play, noads, "noads")->Arg(10)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(play, tapper, "tapper")->Arg(10)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(play, idle, "idle")->Arg(10)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
