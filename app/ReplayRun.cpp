/*
 * Plays a loaded recording in a fresh game and compares the two. play() writes the recorded save
 * into the store, replaces host options with those of the recording's header, then feeds each
 * frame's input and time step to a GameHost. Recorded checks are compared inside their frames, the
 * final dump after the game has ended. load() has to succeed first, and a difference or fault
 * comes back as one line in why.
 */
#include "app/ReplayRun.h"

#include "app/driver/GameDumps.h"
#include "app/replay/ReplayCheck.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/io/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include <functional>

bool ReplayRun::load(const std::string& path, std::string& why) {
    path_ = path;
    if (reader_.load(path, why)) return true;
    why = "the replay " + path + ": " + why;
    return false;
}

std::string ReplayRun::withBuilds(const std::string& why) const {
    const std::string& recorded = reader_.header().build;
    if (recorded == ReplayHeader::thisBuild()) return why;
    return why + " (recorded by build " + recorded + ", replayed by " + ReplayHeader::thisBuild() + ")";
}

bool ReplayRun::fillStore(const std::string& path, std::string& why) {
    // This object ends with the method, so its exclusive access is over before play() boots a host
    // on the same path.
    eng::Prefs store(path, eng::Prefs::Access::Exclusive);
    ReplayHeader::writeStore(reader_.header().records, store);
    if (store.ok() && store.flush()) return true;
    why = "the replay " + path_ + ": its save does not load: " +
          (store.problem().empty() ? std::string("the store would not take it") : store.problem());
    return false;
}

bool ReplayRun::play(HostOptions base, int64_t until, const AtFrame& at, std::string& dumpLine, std::string& why) {
    const ReplayHeader& h = reader_.header();
    if (!fillStore(base.prefsPath, why)) return false;
    base.seed = h.seed;
    base.adsPolicy = h.ads;
    base.loadingScene = h.loadingScene;
    base.autosaveSeconds = h.autosave;
    base.skipTutorial = false;  // the recorded records say where the tutorial stood
    const DumpFields fields = gameDumpFields();
    bool ok = true;
    {
        // The host lives only in this block, and the dump line is taken inside it while the engine
        // still exists.
        GameHost host(base);
        host.boot();
        eng::Engine& engine = host.engine();
        if (!engine.prefs().ok()) {
            why = "the replay " + path_ + ": its save does not load: " + engine.prefs().problem();
            return false;
        }
        int64_t frame = h.start;
        ReplayFrame f;
        ReplayCheck got;
        auto stop = [&](const std::string& reason) {
            why = reason;
            ok = false;
        };
        // The recording checked inside its frame, before a quit the frame asked for.
        const std::function<void()> check = [&] {
            // The frame and its number are captured by reference, so this one callback serves the
            // whole run: when it is called, f is the frame just read and the number has already
            // been counted up.
            if (!f.hasCheck || !comparable()) return;
            ReplayCheck::take(got, frame);
            if (std::string d = ReplayCheck::difference(f.check, got); !d.empty())
                stop(withBuilds("frame " + std::to_string(frame) + ": " + d));
        };
        if (at) {
            if (std::string reason = at(host, frame); !reason.empty()) stop(reason);
        }
        reader_.rewind();
        // The limit is tested before next(), so no frame beyond it is read: with a start of 0 and
        // until at 3, three frames are played and the count ends at 3.
        while (ok && (until < 0 || frame < until) && reader_.next(f)) {
            // Tested only once another recorded frame has been read, so a game that quits in the
            // last recorded frame is no difference.
            if (host.hasQuit()) {
                stop(withBuilds("frame " + std::to_string(frame) +
                                ": the game quit in the replay, the recording played on"));
                break;
            }
            // A height not above 0 leaves the canvas alone; a new one is applied ahead of this
            // frame's input and tick.
            if (f.height > 0 && f.height != eng::Canvas::height()) {
                eng::Canvas::setHeight(f.height);
                engine.scene().touchAllUi();
            }
            eng::Input& input = engine.input();
            // All recorded input is pushed before host.frame(), so the tick that follows is the
            // one it was recorded for.
            for (const eng::PointerEvent& p : f.input.pointer) input.pushPointer(p.kind, p.position);
            for (const eng::WheelEvent& w : f.input.wheel) input.pushWheel(w.position, w.steps);
            for (eng::Key k : f.input.keys) input.pushKey(k);
            for (const eng::TextEvent& t : f.input.text) input.pushText(t.kind, t.text);
            for (eng::AppEvent e : f.input.app) input.pushApp(e);
            if (!f.adsPolicy.empty()) host.setAdPolicy(f.adsPolicy);
            // Counted before the tick, so the first frame played from a start of 0 is checked and
            // reported as frame 1.
            ++frame;
            host.frame(f.step, check);
            if (!ok) break;
            if (at) {
                if (std::string reason = at(host, frame); !reason.empty()) stop(reason);
            }
        }
        // Does nothing if the game has already quit; otherwise the quit notifications run before
        // the dump is taken.
        host.quit();
        dumpLine = DumpFields::line(fields.dump());
    }
    if (!ok) return false;
    // A run cut short is not held against the final dump: with a last frame of 600, until at 300
    // skips the comparison, while 600 or -1 makes it.
    bool reachedEnd = until < 0 || until >= lastFrame();
    if (reachedEnd && comparable() && !reader_.dump().empty()) {
        if (std::string d = dumpDifference(reader_.dump(), dumpLine); !d.empty()) {
            why = withBuilds("the final dump differs: " + d);
            return false;
        }
    }
    return true;
}

std::string ReplayRun::dumpDifference(const std::string& recorded, const std::string& replayed) {
    if (recorded == replayed) return {};
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw.
    auto a = nlohmann::ordered_json::parse(recorded, nullptr, false);
    auto b = nlohmann::ordered_json::parse(replayed, nullptr, false);
    if (a.is_discarded() || !a.is_object()) return "the recorded dump is not a JSON object";
    for (auto& [name, value] : a.items()) {
        if (!b.contains(name)) return name + ": recorded, missing in the replay";
        if (b[name] != value)
            return name + ": " + DumpFields::echo(value.dump()) + " recorded, " + DumpFields::echo(b[name].dump()) +
                   " replayed";
    }
    for (auto& [name, value] : b.items())
        if (!a.contains(name))
            return name + ": missing in the recording, " + DumpFields::echo(value.dump()) + " replayed";
    // Reached when the texts differ but the top-level fields agree, as with the same fields in
    // another order; that counts as no difference.
    return {};
}
