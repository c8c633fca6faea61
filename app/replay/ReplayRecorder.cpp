/*
 * Turns the running game into replay text, one line per frame, and sends that line to a file, to
 * the in-memory ring, or to both. A frame passes through three steps in order: beginFrame empties
 * the shared line, the engine's input watcher fills it, and endFrame adds a check when one is due
 * and hands it on. The step and height last written persist between frames, so each line states
 * just what changed. begin() must come first, since frames before it are ignored.
 */
#include "app/replay/ReplayRecorder.h"

#include "app/replay/ReplayWriter.h"

#include "engine/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kStepGrain = 1e-4;
// Room for one frame's line, so that a steady frame appends without allocating.
constexpr size_t kLineRoom = 4096;

bool isRingReplay(const fs::path& p) {
    std::string name = p.filename().string();
    return name.rfind("replay-", 0) == 0 && p.extension() == ".sd";
}

// Fixed-width fields from year down to second make the names sort by time as plain text, and UTC
// keeps that order across local clock changes.
std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

ReplayRecorder::ReplayRecorder(eng::Engine& engine)
    : engine_(engine),
      lastStep_(std::numeric_limits<float>::quiet_NaN()),
      lastHeight_(std::numeric_limits<float>::quiet_NaN()) {
    line_.reserve(kLineRoom);
    engine_.input().setWatcher([this](const eng::InputFrame& input) { onInput(input); });
}

// The watcher captures `this`, so it is taken out before the recorder goes; the engine must
// outlive the recorder.
ReplayRecorder::~ReplayRecorder() { engine_.input().setWatcher({}); }

bool ReplayRecorder::recordTo(const std::string& path, std::string& why) {
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        why = "cannot write the replay " + path;
        return false;
    }
    filePath_ = path;
    return true;
}

void ReplayRecorder::keepRing() {
    if (!ring_) ring_ = std::make_unique<ReplayRing>();
}

void ReplayRecorder::begin(ReplayHeader header) {
    begun_ = true;
    // The count goes on from the header's start, while start_ remembers it so that finish()
    // reports just the frames recorded here: from 100 to 340 gives 240.
    frames_ = start_ = header.start;
    if (ring_) ring_->begin(header);
    if (file_.is_open()) {
        std::string text;
        ReplayWriter::header(text, header);
        file_.write(text.data(), static_cast<std::streamsize>(text.size()));
        file_.flush();
    }
}

void ReplayRecorder::noteAdPolicy(std::string_view policy) { adsPolicy_.assign(policy); }

void ReplayRecorder::beginFrame(float step) {
    step_ = step;
    line_.clear();
    steady_ = true;
    if (!begun_) return;
    inFrame_ = true;
    // The piece must open before the input arrives, so that this frame's line lands in the new
    // piece and the noted save is the one before the frame. NaN equals nothing, which forces both
    // values out again.
    if (ring_ && ring_->wantsPiece()) {
        steady_ = false;
        ring_->openPiece(frames_, engine_.prefs());
        // A piece states its step and the canvas height.
        lastStep_ = lastHeight_ = std::numeric_limits<float>::quiet_NaN();
    }
}

// Snapshots outside beginFrame and endFrame are not recorded. The policy is cleared once written,
// so it shows on one frame.
void ReplayRecorder::onInput(const eng::InputFrame& input) {
    if (!inFrame_) return;
    ReplayWriter::frame(line_, step_, lastStep_, eng::Canvas::height(), lastHeight_, input, adsPolicy_);
    adsPolicy_.clear();
}

void ReplayRecorder::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    ++frames_;
    bool checked = false;
    double now = engine_.time().unscaledTime();
    // A long frame can pass several due times but gets one check: at 10.5 seconds, with 3 due, the
    // next moves to 12.
    if (now >= nextCheck_) {
        while (nextCheck_ <= now) nextCheck_ += kCheckSeconds;
        ReplayCheck::take(check_, frames_);
        ReplayWriter::check(line_, check_);
        checked = true;
        steady_ = false;
    }
    if (file_.is_open()) {
        file_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
        // A run that dies keeps what it recorded up to its last check.
        if (checked) file_.flush();
    }
    if (ring_) ring_->add(line_, step_);
}

bool ReplayRecorder::finish(std::string_view dumpLine, std::string& why) {
    if (!file_.is_open()) return true;
    std::string text;
    ReplayWriter::ending(text, dumpLine, frames_ - start_);
    file_.write(text.data(), static_cast<std::streamsize>(text.size()));
    file_.close();
    // Tested after close(), which flushes what is still buffered and sets the stream's fail state
    // when that goes wrong.
    if (!file_) {
        why = "could not finish writing the replay " + filePath_;
        return false;
    }
    return true;
}

// With steps of 0.01667 the first gives 0.0167 and carries -0.00003; the next wants 0.01664, gives
// 0.0166 and carries 0.00004. The carry is taken from the float returned, so its conversion error
// is carried too.
float ReplayRecorder::roundStep(float step) {
    double want = static_cast<double>(step) + carry_;
    double rounded = std::max(0.0, std::round(want / kStepGrain) * kStepGrain);
    auto out = static_cast<float>(rounded);
    carry_ = want - static_cast<double>(out);
    return out;
}

std::string ReplayRecorder::keepBeside(const std::string& folder, std::string_view dumpLine, std::string& why) {
    if (!ring_) {
        why = "no replay is kept";
        return {};
    }
    if (besideName_.empty()) besideName_ = "replay-" + utcStamp() + ".sd";
    fs::path path = fs::path(folder) / besideName_;
    std::string text;
    ring_->write(text, dumpLine);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            why = "cannot write " + path.string();
            return {};
        }
    }
    std::error_code ec;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && isRingReplay(entry.path())) kept.push_back(entry.path());
    // The stamp sorts by time; the newest are kept.
    std::sort(kept.begin(), kept.end());
    // Adding on the left avoids an unsigned wrap when fewer than five exist; with seven, indices 0
    // and 1 go.
    for (size_t i = 0; i + kKeptBeside < kept.size(); ++i) fs::remove(kept[i], ec);
    return path.string();
}
