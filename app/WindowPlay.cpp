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
            << "slapduel: without a display, take screenshots instead: slapduel shot --script FILE --out DIR\n";
        return 1;
    }
    if (const char* driver = unseenDriver())
        err << "slapduel: no display: the game runs unseen on SDL's " << driver
            << " video driver; stop it with Ctrl-C or SIGTERM, or give --seconds\n";
    GameHost host(options);
    front.startDevices(host.engine());
    out << "Slap Duel: saving to " << options.prefsPath
        << "; close the window or press Ctrl-C to quit (Escape is the back key); "
        << (front.soundOn() ? "sound on" : "no sound output found, playing silent") << "\n";
    out.flush();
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
        if (host.unplayable().empty()) host.quit();
        else host.abandon();
    };
    if (host.unplayable().empty()) front.play(host.engine(), {frame, quit, notice}, seconds);
    else quit();
    if (!host.unplayable().empty()) {
        err << "slapduel: cannot play: " << host.unplayable() << "; the game stops here, its save left as it was\n";
        return GameHost::kUnplayable;
    }
    report.update();
    return report.status();
}
#endif
