#pragma once
#include "app/GameHost.h"
#include "app/replay/ReplayReader.h"

#include <cstdint>
#include <functional>
#include <string>

// `run --replay` and `shot --replay`: a recorded game played again headless,
// with the recorded time steps and input, from the recorded save put into a
// store of its own, as fast as the machine goes. Each check of the recording
// is compared after its frame; the first difference stops the run. The
// player's own store is never opened.
class ReplayRun {
public:
    // Reads the whole file; false with the one-line reason.
    bool load(const std::string& path, std::string& why);
    const ReplayHeader& header() const { return reader_.header(); }
    // The first and the last frame number the replay reaches.
    int64_t firstFrame() const { return reader_.header().start; }
    int64_t lastFrame() const { return reader_.header().start + reader_.frames(); }
    // Whether the checks and the final dump can be compared: the replay begins at boot.
    bool comparable() const { return reader_.header().start == 0; }

    // Called with the game at each frame number reached, the boot's first; a
    // text it returns stops the run with that reason.
    using AtFrame = std::function<std::string(GameHost&, int64_t frame)>;

    // Plays up to frame `until` (the end when below 0) in a store at
    // `base.prefsPath`, which must not exist yet; `base` gives the content and
    // the log, the file the rest. Returns false with the one-line reason at a
    // difference or a fault; `dumpLine` gets the final dump.
    bool play(HostOptions base, int64_t until, const AtFrame& at, std::string& dumpLine, std::string& why);

    // The first top-level field in which two dump lines differ, as "coins:
    // \"12\" recorded, \"9\" replayed"; empty when they are the same.
    static std::string dumpDifference(const std::string& recorded, const std::string& replayed);

private:
    bool fillStore(const std::string& path, std::string& why);
    // `why` with the builds named when the recording came from another build.
    std::string withBuilds(const std::string& why) const;

    std::string path_;
    ReplayReader reader_;
};
