/*
 * Opens a visible or hidden SDL window with a renderer and reads drawn frames back from it. open()
 * first closes what was there, sets hints, starts video and then makes the window and its
 * renderer. A failed step goes through fail(), which keeps the reason and tears down what exists.
 * The size queries ask the live renderer at each call, so they follow a resize, and fall back to
 * fixed values without one.
 */
#include "app/window/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace window {
namespace {

// SDL's index of the render driver called `name`, or -1 (SDL's own choice) without one.
int driverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

Display::~Display() { close(); }

bool Display::fail(const std::string& what) {
    // SDL's text is read before close(), because the calls made there may replace it.
    error_ = what + ": " + SDL_GetError();
    close();
    return false;
}

bool Display::open(Mode mode, int width, int height, Renderer renderer) {
    close();
    mode_ = mode;
    // Without this the offscreen driver puts a GL texture under the window:
    // slow to start, slower per frame, and not the same picture everywhere.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL reads this hint while video starts, so it must be set before SDL_InitSubSystem. An
    // earlier offscreen display in the same process would leave its hint behind without the reset.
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

    // One missing size replaces both. With 1040 usable rows a window becomes round(936.0) = 936
    // high and round(936 * 750 / 1334) = 526 wide. Offscreen, or when the screen's bounds cannot
    // be read, 750 x 1334 stands.
    if (width <= 0 || height <= 0) {
        width = static_cast<int>(CanvasView::kWidth);
        height = static_cast<int>(CanvasView::kHeight);
        SDL_Rect usable;
        if (mode == Mode::Window && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            height = static_cast<int>(std::lround(usable.h * 0.9));
            width = static_cast<int>(std::lround(height * CanvasView::kWidth / CanvasView::kHeight));
        }
    }
    if (!createWindow(mode, width, height)) return fail("cannot open a window");
    if (mode == Mode::Window)
        createRenderer(renderer, width, height);
    else
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail("cannot create a renderer");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // SDL looks at this hint when a texture is created, so it counts for textures made from here
    // on.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    return true;
}

bool Display::createWindow(Mode mode, int width, int height) {
    Uint32 flags = mode == Mode::Window ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Slap Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    return window_ != nullptr;
}

// Ends with renderer_ null when even the software renderer fails or the window cannot be made
// again; open() then reports it. The size is passed in just for making that second window.
void Display::createRenderer(Renderer choice, int width, int height) {
    // Without a graphics device OpenGL can only be drawn by the processor: not even loaded then.
    if (choice == Renderer::Automatic && !graphicsDevice()) choice = Renderer::Software;
    if (choice != Renderer::Software) {
        // An index of -1 leaves the pick to SDL, so another accelerated driver may be taken when
        // none is called "opengl".
        const int driver = choice == Renderer::OpenGL ? driverIndex("opengl") : -1;
        renderer_ = SDL_CreateRenderer(window_, driver, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && choice == Renderer::Automatic && softwareRasteriser(glRendererName().c_str())) {
            // A window once drawn with OpenGL is made again for the software renderer's surface.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (!createWindow(Mode::Window, width, height)) return;
        }
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

std::string Display::glRendererName() const {
#ifdef __EMSCRIPTEN__
    return {};
#else
    SDL_RendererInfo info{};
    // Six characters are compared, so "opengles2" passes as well as "opengl".
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
#endif
}

bool Display::graphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Mesa's drivers open a DRI node, NVIDIA's its own device.
    std::error_code ec;
    // With the error code, a missing directory gives an empty loop instead of an exception, and
    // the NVIDIA node is still tried. Names such as card0 or renderD128 count.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("card") ||
            entry.path().filename().string().starts_with("renderD"))
            return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

bool Display::softwareRasteriser(const char* glRenderer) {
    std::string name = glRenderer ? glRenderer : "";
    // The cast to unsigned char is needed because std::tolower is undefined for negative
    // characters.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// An unknown name leaves `out` as it was, so a caller's default survives.
bool Display::parseRenderer(const std::string& name, Renderer& out) {
    if (name == "automatic") out = Renderer::Automatic;
    else if (name == "software") out = Renderer::Software;
    else if (name == "opengl") out = Renderer::OpenGL;
    else return false;
    return true;
}

// Undoes open() in reverse, the renderer before the window it draws to. Cleared handles let it run
// twice or after a half-finished open(); error_ stays, as fail() sets it just before.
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
    // A window 400 units wide with 800 output pixels gives 2; a width of 0 gives 1 instead of a
    // division by zero.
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
    // The surface borrows the pixels of `frame` instead of copying them, so `frame` has to outlive
    // it.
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
