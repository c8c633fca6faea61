// What a launched program cannot do without before its first frame: SDL
// started as the game starts it (offscreen video with the software renderer,
// audio, haptics), every content file read and its JSON parsed, one cleared
// frame presented. It writes the line the game logs at its first frame, so
// that render_bench reads both the same way.
//
//   first_frame_baseline CONTENT_DIR LOG_FILE
#include <chrono>
#include <cstdio>

#include <SDL.h>

#include "bench/ContentParse.h"

namespace {

// Taken while the program loads, before main, as the game takes its own.
const auto g_processStart = std::chrono::steady_clock::now();

bool startSdl(SDL_Window*& window, SDL_Renderer*& renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 750, 1334, SDL_WINDOW_HIDDEN);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return false;
    // The game goes on silent without these, so their failure is no failure here either.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    SDL_InitSubSystem(SDL_INIT_HAPTIC);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: first_frame_baseline CONTENT_DIR LOG_FILE\n");
        return 2;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!startSdl(window, renderer)) {
        std::fprintf(stderr, "first_frame_baseline: %s\n", SDL_GetError());
        return 1;
    }
    size_t seen = readAndParseContent(argv[1]);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto now = std::chrono::steady_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - g_processStart);
    auto at = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch());
    FILE* log = std::fopen(argv[2], "w");
    if (!log) return 1;
    std::fprintf(log, "first frame presented %lld ms after start (steady clock %lld us), %zu content bytes and entries\n",
                 static_cast<long long>(ms.count()), static_cast<long long>(at.count()), seen);
    std::fclose(log);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
