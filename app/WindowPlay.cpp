#ifdef SLAP_HAS_WINDOW
#include "app/WindowPlay.h"

#include "app/window/WindowFrontEnd.h"

#include "app/ContentReport.h"
#include "app/StoreReport.h"
#include "engine/Engine.h"

#include <SDL.h>

#include <ostream>
#include <string_view>

namespace {

// The name of the video driver when it shows nothing on a screen, else nullptr.
const char* unseenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return nullptr;
    std::string_view d = driver;
    return d == "offscreen" || d == "dummy" ? driver : nullptr;
}

}  // namespace

int playInWindow(const HostOptions& options, double seconds, std::ostream& out, std::ostream& err) {
    window::WindowFrontEnd front;
    if (!front.open(window::Display::Mode::Window)) {
        err << "slapduel: " << front.error() << "\n"
            << "slapduel: without a display, take screenshots instead: slapduel shot --script FILE --out DIR, "
               "or play on a virtual display: xvfb-run -a slapduel\n";
        return 1;
    }
    if (const char* driver = unseenDriver())
        err << "slapduel: no display: the game runs unseen on SDL's " << driver
            << " video driver; stop it with Ctrl-C or SIGTERM, or give --seconds\n";
    GameHost host(options);
    front.startDevices(host.engine());
    // Said once the mixer has opened or failed, so the word on sound is true.
    bool toldStart = false;
    auto tellStart = [&](bool soundKnown) {
        if (toldStart) return;
        toldStart = true;
        out << "Slap Duel: saving to " << options.prefsPath
            << "; close the window or press Ctrl-C to quit (Escape is the back key)";
        if (soundKnown) out << "; " << (front.soundOn() ? "sound on" : "no sound output found, playing silent");
        out << "\n";
        out.flush();
    };
    host.boot();
    StoreReport report(host.engine().prefs(), err);
    ContentReport content(err);
    auto tell = [&] {
        report.update();
        content.update();
        if (!host.unplayable().empty()) host.engine().requestQuit();
    };
    tell();
    auto frame = [&](float dt) {
        host.frame(dt);
        tell();
    };
    auto notice = [&](double s) { return content.after(report.notice(s)); };
    auto quit = [&host] {
        if (host.unplayable().empty())
            host.quit();
        else
            host.abandon();
    };
    if (host.unplayable().empty())
        front.play(host.engine(), {frame, quit, notice, [&] { tellStart(true); }}, seconds);
    else
        quit();
    tellStart(false);
    if (!host.unplayable().empty()) {
        err << "slapduel: cannot play: " << host.unplayable() << "; the game stops here, its save left as it was\n";
        return GameHost::kUnplayable;
    }
    report.update();
    return report.status();
}
#endif
