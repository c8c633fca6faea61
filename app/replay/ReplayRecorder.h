#pragma once
#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayHeader.h"
#include "app/replay/ReplayRing.h"

#include "engine/Input.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

// Records a game as it runs: the host calls begin() once the store is open,
// then beginFrame/endFrame around every frame; the input comes from the
// engine's snapshot as the game sees it. The text goes to a file (--record),
// to the ring of the last minutes (the window), or both. Every few seconds of
// the engine's clock a check of the game's state follows the frame.
class ReplayRecorder {
public:
    static constexpr double kCheckSeconds = 3;
    // The newest ring replays kept beside the save; older ones are removed.
    static constexpr int kKeptBeside = 5;

    explicit ReplayRecorder(eng::Engine& engine);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Streams the whole recording to `path`; false (with `why`) when it cannot be written.
    bool recordTo(const std::string& path, std::string& why);
    // Keeps the last minutes in memory as well.
    void keepRing();
    const ReplayRing* ring() const { return ring_.get(); }

    void begin(ReplayHeader header);
    // An advertising policy set between frames (a script's "ads"), taken by the next frame.
    void noteAdPolicy(std::string_view policy);
    void beginFrame(float step);
    void endFrame();
    // The last frame neither wrote a check nor began a piece of the ring: the
    // frame the recorder must record without allocating.
    bool lastFrameSteady() const { return steady_; }
    // Ends the file with the final dump line; false (with `why`) when writing failed.
    bool finish(std::string_view dumpLine, std::string& why);

    // The window's frame step rounded to a tenth of a millisecond, the
    // remainder carried into the next frame so the clock keeps real time:
    // a recording of real play then has short, often repeated steps.
    float roundStep(float step);

    // Writes the ring's replay into `folder` as replay-DATE.sd (one name per
    // run, rewritten by later calls) and removes all but the newest
    // kKeptBeside there. The file's path, or empty with `why`.
    std::string keepBeside(const std::string& folder, std::string_view dumpLine, std::string& why);

private:
    void onInput(const eng::InputFrame& input);

    eng::Engine& engine_;
    std::ofstream file_;
    std::string filePath_;
    std::unique_ptr<ReplayRing> ring_;
    bool begun_ = false;
    bool inFrame_ = false;  // between beginFrame and endFrame: a snapshot then is the frame's
    bool steady_ = false;
    int64_t frames_ = 0;  // the frame count of the game, as its checks name frames
    int64_t start_ = 0;
    float step_ = 0;
    float lastStep_;
    float lastHeight_;
    double nextCheck_ = kCheckSeconds;
    double carry_ = 0;
    std::string line_;
    std::string adsPolicy_;
    ReplayCheck check_;
    std::string besideName_;
};
