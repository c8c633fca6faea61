#include "app/window/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace window {

Display::~Display() { close(); }

bool Display::fail(const std::string& what) {
    error_ = what + ": " + SDL_GetError();
    close();
    return false;
}

bool Display::open(Mode mode, int width, int height) {
    close();
    mode_ = mode;
    // Without this the offscreen driver puts a GL texture under the window:
    // slow to start, slower per frame, and not the same picture everywhere.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (mode == Mode::Offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the environment's choice
    // The phone's back key arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Quit signals are ours to turn into a saving quit (QuitSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    videoInit_ = true;

    if (width <= 0 || height <= 0) {
        width = static_cast<int>(CanvasView::kWidth);
        height = static_cast<int>(CanvasView::kHeight);
        SDL_Rect usable;
        if (mode == Mode::Window && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            height = static_cast<int>(std::lround(usable.h * 0.9));
            width = static_cast<int>(std::lround(height * CanvasView::kWidth / CanvasView::kHeight));
        }
    }
    Uint32 flags = mode == Mode::Window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Slap Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return fail("cannot open a window");

    if (mode == Mode::Window) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) return fail("cannot create a renderer");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

void Display::close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

CanvasView Display::view() const {
    int w = static_cast<int>(CanvasView::kWidth), h = static_cast<int>(CanvasView::kHeight);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return CanvasView::fit(w, h);
}

float Display::fittedHeight() const {
    CanvasView v = view();
    return eng::Canvas::heightFor(v.outputWidth, v.outputHeight);
}

float Display::pixelsPerWindowUnit() const {
    if (!window_ || !renderer_) return 1;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return ww > 0 ? static_cast<float>(pw) / ww : 1;
}

void Display::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool Display::capture(Capture& out) const {
    if (!renderer_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<size_t>(w) * h, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) == 0;
}

bool Display::savePng(const std::string& path, std::string& why) const {
    Capture frame;
    if (!capture(frame)) {
        why = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels.data(), frame.width, frame.height, 32,
                                                        frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        why = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) why = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace window
