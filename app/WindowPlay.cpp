#ifdef SLAP_HAS_WINDOW
#include "app/WindowPlay.h"

#include "app/window/WindowFrontEnd.h"

#include <ostream>

int playInWindow(const HostOptions& options, double seconds, std::ostream& out, std::ostream& err) {
    window::WindowFrontEnd front;
    if (!front.open(window::Display::Mode::Window)) {
        err << "slapduel: " << front.error() << "\n"
            << "slapduel: without a display, take screenshots instead: slapduel shot --script FILE --out DIR\n";
        return 1;
    }
    GameHost host(options);
    front.startDevices(host.engine());
    out << "Slap Duel: saving to " << options.prefsPath
        << "; close the window or press Ctrl-C to quit (Escape is the back key); "
        << (front.soundOn() ? "sound on" : "no sound output found, playing silent") << "\n";
    out.flush();
    host.boot();
    front.play(host.engine(), {[&host](float dt) { host.frame(dt); }, [&host] { host.quit(); }}, seconds);
    return 0;
}
#endif
