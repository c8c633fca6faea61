#pragma once
#include "app/replay/ReplayCheck.h"
#include "app/replay/ReplayHeader.h"

#include "engine/Input.h"

#include <cstdint>
#include <string>

// One recorded frame: its time step, the input it took, an advertising policy
// set before it (empty: none) and the check written after it, if any.
struct ReplayFrame {
    float step = 0;
    eng::InputFrame input;
    std::string adsPolicy;
    float height = 0;  // the canvas height the frame changed to (0: unchanged)
    bool hasCheck = false;
    ReplayCheck check;
};

// Reads a replay written by ReplayWriter. load() reads the whole file through
// once, so that a damaged or cut-short file is refused before anything runs;
// next() then hands the frames out in order.
class ReplayReader {
public:
    // False with `why` (one line, naming the line of the file where it can) when
    // the file cannot be read, is not a replay, is of another format version,
    // is damaged or cut short.
    bool load(const std::string& path, std::string& why);
    bool parse(std::string text, std::string& why);

    const ReplayHeader& header() const { return header_; }
    // How many frames the file holds.
    int64_t frames() const { return frames_; }
    // The recording run's final dump line; empty when it wrote none.
    const std::string& dump() const { return dump_; }

    // The next frame; false after the last.
    bool next(ReplayFrame& f);
    // Back to the first frame.
    void rewind();

    // Files larger than this are refused rather than read into memory (days of play).
    static constexpr uintmax_t kMaxBytes = 512u << 20;

private:
    bool parseHeader(std::string& why);
    enum class Line { Frame, Check, Dump, End };
    // One line of the body: a frame into `f`, a check into `f.check`; false with `why` on a fault.
    bool bodyLine(std::string_view line, ReplayFrame& f, Line& kind, std::string& why);
    bool parseFrame(std::string_view line, ReplayFrame& f, std::string& why);
    bool parseCheck(std::string_view line, ReplayCheck& c, std::string& why);
    bool takeLine(std::string_view& line);

    std::string text_;
    size_t pos_ = 0;
    size_t body_ = 0;
    int lineNo_ = 0;
    int bodyLineNo_ = 0;
    float lastStep_ = 0;
    bool haveStep_ = false;
    ReplayHeader header_;
    int64_t frames_ = 0;
    std::string dump_;
};
