// Scene loading against the shape of the file: many roots, many siblings.
#include "engine/Engine.h"
#include "engine/io/Resources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A content folder with scenes/flat.json: `n` objects, as roots or as the children of one.
fs::path flatScene(int n, bool asRoots) {
    // The process id in the folder name keeps benchmark processes running at the same time from
    // sharing or deleting each other's scene.
    fs::path dir = fs::temp_directory_path() / ("slap-scene-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "scenes");
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"name", "o" + std::to_string(i)}});
    nlohmann::json doc;
    if (asRoots) doc["objects"] = list;
    else doc["objects"] = nlohmann::json::array({{{"name", "parent"}, {"children", list}}});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadScene reads it.
    std::ofstream(dir / "scenes" / "flat.json") << doc.dump();
    return dir;
}

void loadFlat(benchmark::State& state, bool asRoots) {
    int n = static_cast<int>(state.range(0));
    fs::path dir = flatScene(n, asRoots);
    for (auto _ : state) {
        // A new engine for each iteration brings its own Resources, so nothing loaded by an
        // earlier pass carries over; building and destroying the engine count in the measured
        // time.
        eng::EngineConfig config;
        config.contentDir = dir.string();
        eng::Engine engine(config);
        benchmark::DoNotOptimize(engine.resources().loadScene("flat"));
    }
    state.SetComplexityN(n);
    fs::remove_all(dir);
}

void BM_SceneLoadRoots(benchmark::State& state) { loadFlat(state, true); }
void BM_SceneLoadSiblings(benchmark::State& state) { loadFlat(state, false); }

// Runs with 4096, 16384 and 65536 objects; Complexity fits the growth curve to the n set in
// loadFlat.
BENCHMARK(BM_SceneLoadRoots)->RangeMultiplier(4)->Range(1 << 12, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoadSiblings)->RangeMultiplier(4)->Range(1 << 12, 1 << 16)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
