/*
 * Ties the display, drawing, sound and haptics to a running engine and paces its frames. `open`
 * makes the display and the renderer on top of it, and `startDevices` lends the engine devices
 * that stay owned here. `play` is the main loop: a turn fits the canvas, pumps events, runs one
 * game frame, draws and presents it, then waits for a deadline. A quit travels as an event through
 * the engine, and the loop ends once the engine reports it.
 */
#include "app/window/WindowFrontEnd.h"

#include "app/window/EventPump.h"
#include "app/render/FrameRenderer.h"
#include "app/render/NoticeBanner.h"
#include "app/window/QuitSignals.h"
#include "app/window/SdlAudioDevice.h"
#include "app/window/SdlHaptics.h"

#include "engine/audio/Haptics.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace window {
namespace {

// Set while the program loads, before main: close enough to the process start.
const auto g_processStart = std::chrono::steady_clock::now();

double secondsSince(uint64_t then) {
    return static_cast<double>(SDL_GetPerformanceCounter() - then) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// Defaulted here because the unique_ptr members need their complete types, which the header only
// declares.
WindowFrontEnd::WindowFrontEnd() = default;

// Members would otherwise be destroyed after SDL_Quit, so each is released by hand first; the
// banner and renderer go before the display whose SDL renderer they were given.
WindowFrontEnd::~WindowFrontEnd() {
    haptics_.reset();
    audio_.reset();
    banner_.reset();
    renderer_.reset();
    display_.close();
    // The front end owns SDL for the process.
    SDL_Quit();
}

// The banner and renderer are dropped first because they were built on the display's previous SDL
// renderer. After a failure `renderer_` stays null, which `drawFrame` and `shot` check.
bool WindowFrontEnd::open(Display::Mode mode, int width, int height, Display::Renderer renderer) {
    banner_.reset();
    renderer_.reset();
    if (!display_.open(mode, width, height, renderer)) return false;
    renderer_ = std::make_unique<FrameRenderer>(display_.renderer());
    eng::Canvas::setHeight(display_.fittedHeight());
    return true;
}

void WindowFrontEnd::fitCanvas(eng::Engine& engine) {
    const float height = display_.fittedHeight();
    if (height == eng::Canvas::height()) return;
    eng::Canvas::setHeight(height);
    engine.scene().touchAllUi();
}

void WindowFrontEnd::startDevices(eng::Engine& engine) {
    if (!audio_) {
        audio_ = std::make_unique<SdlAudioDevice>();
        audio_->openOutput();  // the mixer itself opens after the first frame

        engine.setAudioDevice(audio_.get());
    }
    if (!haptics_) {
        haptics_ = std::make_unique<SdlHaptics>();
        // The result is ignored: without a device the object still stays, so a later call does not
        // try again.
        haptics_->open(engine.haptics());
    }
}

// Zero or a negative rate gives the default, so `play` can divide by the result.
int WindowFrontEnd::frameRate(eng::Engine& engine) {
    int asked = engine.time().targetFrameRate();
    return asked > 0 ? asked : kDefaultFrameRate;
}

void WindowFrontEnd::openSound() {
    if (audio_) audio_->open();
}

// Already true while sounds are held for the mixer; it can turn false if `openSound` then fails.
bool WindowFrontEnd::soundOn() const { return audio_ && !audio_->silent(); }

void WindowFrontEnd::drawFrame(eng::Engine& engine, const std::string& notice) {
    if (!renderer_) return;
    renderer_->draw(engine, display_.view());
    if (notice.empty()) return;
    if (!banner_) banner_ = std::make_unique<NoticeBanner>(display_.renderer(), engine.resources().files());
    banner_->draw(notice, display_.view());
    // The strip lies over the frame outside what the renderer knows it painted:
    // the next frame is painted whole, under the strip or without it.
    renderer_->invalidate();
}

bool WindowFrontEnd::shot(eng::Engine& engine, const std::string& file, std::string& why, const std::string& notice) {
    if (!renderer_) {
        why = "there is no window to draw in";
        return false;
    }
    drawFrame(engine, notice);
    // Saved before presenting, since SDL leaves the back buffer's contents undefined afterwards.
    bool ok = display_.savePng(file, why);
    display_.present();
    return ok;
}

void WindowFrontEnd::play(eng::Engine& engine, const GameHooks& hooks, double seconds) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(display_.renderer(), &info);
    CanvasView view = display_.view();
    const std::string gl = display_.glRendererName();
    eng::Log::infof("window: {} video, {} renderer{}{}, {} x {} pixels", SDL_GetCurrentVideoDriver(),
                    info.name ? info.name : "unknown", gl.empty() ? "" : " on ", gl, view.outputWidth,
                    view.outputHeight);
    QuitSignals signals;
    EventPump pump(engine, display_);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    uint64_t last = start, deadline = start;
    bool quitQueued = false, firstFrame = true;
    long presented = 0;
    while (true) {
        fitCanvas(engine);
        pump.pumpAll();
        // The time limit asks for a quit just as a signal does, and `quitQueued` keeps the event
        // from being pushed again on later turns.
        if (!quitQueued && (QuitSignals::requested() || (seconds > 0 && secondsSince(start) >= seconds))) {
            engine.input().pushApp(eng::AppEvent::Quit);
            quitQueued = true;
        }
        quitQueued = quitQueued || pump.quitAsked();
        // Minimised or in the background the game stands still, as on a phone;
        // it still runs the frame that tells it so.
        if (pump.paused() && !pump.takeAppEvents() && !quitQueued) {
            // The null event leaves whatever arrives in the queue for `pumpAll`.
            SDL_WaitEventTimeout(nullptr, 100);
            // Time spent paused counts neither as game time nor as lag.
            last = deadline = SDL_GetPerformanceCounter();
            continue;
        }
        uint64_t now = SDL_GetPerformanceCounter();
        // A stall of 0.5 s reaches the game as a step of 0.1 s.
        float dt = std::min(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)),
                            kMaxStep);
        last = now;
        hooks.frame(dt);
        if (engine.quitRequested()) break;
        pump.syncTextInput();
        if (!pump.paused()) {
            drawFrame(engine, hooks.notice ? hooks.notice(secondsSince(start)) : std::string());
            display_.present();
            ++presented;
        }
        if (firstFrame) {
            firstFrame = false;
            const auto now = std::chrono::steady_clock::now();
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - g_processStart);
            // The clock reading lets whoever launched the process count the loading before main too.
            auto at = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch());
            eng::Log::infof("window: first frame presented {} ms after start (steady clock {} us)", ms.count(),
                            at.count());
            openSound();
            if (hooks.started) hooks.started();
        }
        int fps = frameRate(engine);
        // Counted from the previous deadline, not from now, so a slightly late frame shortens the
        // next wait. At 60 frames and 10,000,000 ticks a second, it moves on 166,666 ticks.
        deadline += frequency / static_cast<uint64_t>(fps);
        now = SDL_GetPerformanceCounter();
        if (deadline + frequency / 4 < now) deadline = now;  // far behind: start the pace afresh
        while (now < deadline) {
            // Whole milliseconds, at least 1: with 16.6 ms left it sleeps 16, then looks at the
            // clock again.
            SDL_Delay(static_cast<uint32_t>(std::max<uint64_t>(1, (deadline - now) * 1000 / frequency)));
            now = SDL_GetPerformanceCounter();
        }
    }
    eng::Log::infof("window: {} frames presented in {:.1f} s", presented, secondsSince(start));
    hooks.quit();
}

}  // namespace window
