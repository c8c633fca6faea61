// Draws the game's main scene for a number of steady frames, for instruction
// counts: run it under `valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*steadyFrames*'` and divide by the frames drawn. The warm-up
// (first whole paint, the still layer, text textures) is left outside.
// `frame_profile [FRAMES] [duel|tapping|tutorial]`: the running duel unless told
// otherwise (bench/DuelScreen.h).
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "app/window/Display.h"
#include "app/render/FrameRenderer.h"
#include "bench/DuelScreen.h"
#include "engine/Engine.h"

namespace {

// Not inlined, so that callgrind can collect just these frames.
[[gnu::noinline]] long steadyFrames(window::FrameRenderer& renderer, window::Display& display, DuelScreen& screen,
                                    int frames) {
    long painted = 0;
    for (int i = 0; i < frames; ++i) {
        screen.frame();
        renderer.draw(screen.engine(), display.view());
        SDL_RenderPresent(display.renderer());
        painted += renderer.pixelsPainted();
    }
    return painted;
}

// The first frames: the whole paint, the still layer, text textures. Not collected.
[[gnu::noinline]] void warmUp(window::FrameRenderer& renderer, window::Display& display, DuelScreen& screen,
                              int frames) {
    for (int i = 0; i < frames; ++i) {
        screen.frame();
        renderer.draw(screen.engine(), display.view());
        SDL_RenderPresent(display.renderer());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 20;
    window::Display display;
    if (!display.open(window::Display::Mode::Offscreen)) {
        std::fprintf(stderr, "frame_profile: %s\n", display.error().c_str());
        return 1;
    }
    const DuelScreen::Scene scene = DuelScreen::named(argc > 2 ? argv[2] : "", DuelScreen::Scene::Duel);
    DuelScreen screen(scene);
    window::FrameRenderer renderer(display.renderer());
    warmUp(renderer, display, screen, 40);
    long painted = steadyFrames(renderer, display, screen, frames);
    std::printf("%s: %d frames, %ld pixels painted a frame, still layer %zu operations, %llu paintings\n",
                DuelScreen::name(scene), frames, painted / frames, renderer.still().held(),
                static_cast<unsigned long long>(renderer.still().builds()));
    return 0;
}
