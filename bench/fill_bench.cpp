// The triangle filler on the real main scene's triangles: the scene is booted
// and drawn as frame_profile does while every call that reaches
// `TriangleFiller::fill` is recorded (the link wraps it), then the recorded
// triangles are filled again into a surface of the window's size, whole and
// split by the size of the box each one covers. The running duel unless the
// first argument left after the benchmark's own names another scene
// (tapping, tutorial: bench/DuelScreen.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/window/Display.h"
#include "app/render/FrameRenderer.h"
#include "app/render/TriangleFiller.h"
#include "bench/DuelScreen.h"
#include "engine/Engine.h"

namespace {

struct Call {
    SDL_Vertex v[3];
    SDL_Rect clip;
    uint32_t pixel;
};

bool recording = false;
std::vector<Call> recorded;
int outputWidth = 0, outputHeight = 0;
constexpr int kFrames = 20;

}  // namespace

// The linker sends the renderer's calls here (-Wl,--wrap) and `__real_` to the filler itself.
extern "C" void __real__ZN6window14TriangleFiller4fillEP11SDL_SurfaceRK8SDL_RectPK10SDL_Vertexj(
    SDL_Surface*, const SDL_Rect&, const SDL_Vertex*, uint32_t);
extern "C" void __wrap__ZN6window14TriangleFiller4fillEP11SDL_SurfaceRK8SDL_RectPK10SDL_Vertexj(
    SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v, uint32_t pixel) {
    if (recording) {
        recorded.push_back({{v[0], v[1], v[2]}, clip, pixel});
        outputWidth = surface->w, outputHeight = surface->h;
    }
    __real__ZN6window14TriangleFiller4fillEP11SDL_SurfaceRK8SDL_RectPK10SDL_Vertexj(surface, clip, v, pixel);
}

namespace {

void drawFrames(window::FrameRenderer& renderer, window::Display& display, DuelScreen& screen, int frames) {
    for (int i = 0; i < frames; ++i) {
        screen.frame();
        renderer.draw(screen.engine(), display.view());
        SDL_RenderPresent(display.renderer());
    }
}

void record(DuelScreen::Scene scene) {
    window::Display display;
    if (!display.open(window::Display::Mode::Offscreen)) {
        std::fprintf(stderr, "fill_bench: %s\n", display.error().c_str());
        std::exit(1);
    }
    DuelScreen screen(scene);
    window::FrameRenderer renderer(display.renderer());
    drawFrames(renderer, display, screen, 40);
    recording = true;
    drawFrames(renderer, display, screen, kFrames);
    recording = false;
    if (recorded.empty()) {
        std::fprintf(stderr, "fill_bench: no triangle reached the filler\n");
        std::exit(1);
    }
}

// The box of a triangle's corners cut to whole pixels, inside its clip.
long boxArea(const Call& c) {
    int lo[2] = {INT32_MAX, INT32_MAX}, hi[2] = {INT32_MIN, INT32_MIN};
    for (const SDL_Vertex& v : c.v) {
        const int p[2] = {static_cast<int>(v.position.x), static_cast<int>(v.position.y)};
        for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
    }
    const long w = std::min(hi[0], c.clip.x + c.clip.w) - std::max(lo[0], c.clip.x);
    const long h = std::min(hi[1], c.clip.y + c.clip.h) - std::max(lo[1], c.clip.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// One frame's share of the recorded calls whose box covers [least, most) pixels.
void BM_Fill(benchmark::State& state) {
    const long least = state.range(0), most = state.range(1);
    std::vector<Call> calls;
    long pixels = 0;
    for (const Call& c : recorded) {
        const long area = boxArea(c);
        if (area >= least && area < most) calls.push_back(c), pixels += area;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        for (const Call& c : calls) window::TriangleFiller::fill(surface, c.clip, c.v, c.pixel);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * calls.size()));
    state.counters["perFrame"] = static_cast<double>(calls.size()) / kFrames;
    state.counters["boxPixelsPerFrame"] = static_cast<double>(pixels) / kFrames;
    state.counters["framesOfFills"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Fill)
    ->ArgNames({"box", "under"})
    ->Args({0, 1L << 40})
    ->Args({0, 1})
    ->Args({1, 16})
    ->Args({16, 64})
    ->Args({64, 256})
    ->Args({256, 1024})
    ->Args({1024, 1L << 40});

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    record(DuelScreen::named(argc > 1 ? argv[1] : "", DuelScreen::Scene::Duel));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
