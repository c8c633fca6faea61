/*
 * Plays one whole session in a window and returns the process's exit status. The front end opens
 * first, then the host and the replay recorder are set up and the game boots; front.play() is then
 * given callbacks for frames, quitting and notices. Each frame also reports trouble with the store
 * or the content, and the first logged fault has the replay kept. After the loop the recording is
 * finished and the store's state decides the status.
 */
#ifdef SLAP_HAS_WINDOW
#include "app/WindowPlay.h"

#include "app/window/WindowFrontEnd.h"

#include "app/ContentReport.h"
#include "app/driver/GameDumps.h"
#include "app/StoreReport.h"
#include "app/replay/ReplayRecorder.h"
#include "game/services/AdMgr.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <ostream>
#include <string_view>

namespace {

// The name of the video driver when it shows nothing on a screen, else nullptr.
const char* unseenDriver() {
    // SDL has a current driver only once video is initialised, so this is asked after the front
    // end has opened.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return nullptr;
    std::string_view d = driver;
    return d == "offscreen" || d == "dummy" ? driver : nullptr;
}

// Writes the kept minutes beside the save and says so in the log.
void keepReplay(ReplayRecorder& recorder, const HostOptions& options, std::string_view dumpLine) {
    if (options.prefsPath.empty()) return;
    std::string why;
    std::string folder = std::filesystem::path(options.prefsPath).parent_path().string();
    std::string path = recorder.keepBeside(folder, dumpLine, why);
    if (path.empty())
        eng::Log::errorf("replay: could not keep the last minutes of play: {}", why);
    else
        eng::Log::infof("replay: the last minutes of play are in {}", path);
}

}  // namespace

int playInWindow(const HostOptions& options, double seconds, const std::string& recordPath,
                 const std::string& renderer, std::ostream& out, std::ostream& err) {
    window::Display::Renderer choice = window::Display::Renderer::Automatic;
    if (!renderer.empty() && !window::Display::parseRenderer(renderer, choice)) {
        err << "slapduel: --renderer is automatic, software or opengl, not " << renderer << "\n";
        return 2;
    }
    window::WindowFrontEnd front;
    if (!front.open(window::Display::Mode::Window, 0, 0, choice)) {
        err << "slapduel: " << front.error() << "\n"
            << "slapduel: without a display, take screenshots instead: slapduel shot --script FILE --out DIR, "
               "or play on a virtual display: xvfb-run -a slapduel\n";
        return 1;
    }
    if (const char* driver = unseenDriver())
        err << "slapduel: no display: the game runs unseen on SDL's " << driver
            << " video driver; stop it with Ctrl-C or SIGTERM, or give --seconds\n";
    // Set by the log hook and read after each frame; atomic, so the two may happen on different
    // threads.
    std::atomic<bool> faultLogged = false;
    eng::Log::setErrorHook([&faultLogged](std::string_view line) {
        // Lines that start with AdMgr's trace head are errors in the log but do not count as
        // faults. substr clamps, so a shorter line is simply compared whole.
        if (line.substr(0, AdMgr::kTraceHead.size()) != AdMgr::kTraceHead) faultLogged = true;
    });
    // The hook refers to faultLogged, so it must be cleared on every return before that flag goes.
    // Declared after the flag and before the host, this runs once the host is destroyed, and
    // errors logged during its teardown still find a live flag.
    struct Unhook {
        ~Unhook() { eng::Log::setErrorHook({}); }
    } unhook;
    GameHost host(options);
    ReplayRecorder recorder(host.engine());
    recorder.keepRing();
    if (std::string why; !recordPath.empty() && !recorder.recordTo(recordPath, why)) {
        err << "slapduel: " << why << "\n";
        return 2;
    }
    host.setRecorder(&recorder);
    front.startDevices(host.engine());
    // Said once the mixer has opened or failed, so the word on sound is true.
    bool toldStart = false;
    // The first call wins: the one from play() knows about sound, while the later call with false
    // covers a run that never got that far and leaves the sound out.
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
    // Reports the boot's trouble even if no frame ever runs.
    tell();
    // The first fault logged (the boot's own included) keeps the replay after its
    // frame; the end rewrites it with the whole run.
    bool errorKept = false;
    auto frame = [&](float dt) {
        // The game advances by the step the recorder returns, not by the raw `dt`.
        host.frame(recorder.roundStep(dt));
        tell();
        if (!errorKept && faultLogged) {
            errorKept = true;
            keepReplay(recorder, options, {});
        }
    };
    auto notice = [&](double s) { return content.after(report.notice(s)); };
    auto quit = [&host] { host.finish(); };
    if (host.unplayable().empty())
        front.play(host.engine(), {frame, quit, notice, [&] { tellStart(true); }}, seconds);
    else
        quit();
    tellStart(false);
    // Also reached when a frame made the game unplayable; this return comes before the recording
    // is finished or a replay kept.
    if (!host.unplayable().empty()) {
        err << "slapduel: cannot play: " << host.unplayable() << "; the game stops here, its save left as it was\n";
        return GameHost::kUnplayable;
    }
    // Quitting runs outside the frame callback, so a change in the store since the last frame is
    // told here.
    report.update();
    // The whole run's end, dump included, for the file and for a kept replay.
    std::string dumpLine = DumpFields::line(gameDumpFields().dump());
    if (std::string why; !recorder.finish(dumpLine, why)) err << "slapduel: " << why << "\n";
    if (errorKept || report.status() == StoreReport::kNotSaved) keepReplay(recorder, options, dumpLine);
    return report.status();
}
#endif
