/*
 * Loads a recorded game from text and hands it out frame by frame. Loading goes through the whole
 * text once, header first and then each body line, and refuses a damaged file with a reason. Only
 * then is the position set back to the first body line, so that the frames can be walked again
 * without reporting faults. Both passes share the read position, the line number and the last time
 * step, which a frame line without its own step takes over. Lines are views into text_, which must
 * stay unchanged while they are in use.
 */
#include "app/replay/ReplayReader.h"

#include "app/replay/ReplayWriter.h"

#include "engine/compat/FloatChars.h"
#include "engine/platform/AdPolicy.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The longest step a frame may take: the window's cap is a tenth of a second;
// a page hidden for a while may give more, never minutes.
constexpr float kMaxStep = 10.0f;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the next word of `rest` into `word`: a run of non-spaces, or a quoted
// text as ReplayWriter::quoted writes it (unescaped). False at the end of the
// line; false with `why` set on a bad quote.
bool nextWord(std::string_view& rest, std::string& word, bool& quoted, std::string& why) {
    // Only spaces separate words; a tab would be part of one. Callers tell the end of the line
    // from a bad quote by `why`, so it must be empty when they start. An empty quoted text is a
    // word too, returned as true with `word` empty.
    size_t i = 0;
    while (i < rest.size() && rest[i] == ' ') ++i;
    rest.remove_prefix(i);
    word.clear();
    quoted = false;
    if (rest.empty()) return false;
    if (rest.front() != '"') {
        size_t end = rest.find(' ');
        if (end == std::string_view::npos) end = rest.size();
        word.assign(rest.substr(0, end));
        rest.remove_prefix(end);
        return true;
    }
    quoted = true;
    for (i = 1; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            // A closing quote must end the word, so "ab"c breaks out here and is reported as a
            // text that does not close.
            if (!rest.empty() && rest.front() != ' ') break;
            return true;
        }
        if (c != '\\') {
            word += c;
            continue;
        }
        if (++i >= rest.size()) break;
        switch (rest[i]) {
            case '"': word += '"'; break;
            case '\\': word += '\\'; break;
            case 'n': word += '\n'; break;
            case 'r': word += '\r'; break;
            case 't': word += '\t'; break;
            case 'x': {
                // i stands on the x, and both digits must lie inside `rest` before they are read.
                // For \x0a, hi is 0 and lo is 10, giving byte 10; adding 2 to i leaves it on the
                // last digit, and the loop's own step moves past it.
                int hi = i + 2 < rest.size() ? hexDigit(rest[i + 1]) : -1;
                int lo = hi >= 0 ? hexDigit(rest[i + 2]) : -1;
                if (lo < 0) {
                    why = "a bad \\x escape in a quoted text";
                    return false;
                }
                word += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default: why = "an unknown escape in a quoted text"; return false;
        }
    }
    why = "a quoted text that does not close";
    return false;
}

// The whole string must be the number, so "1.5x" is refused, as are infinities and NaN. A NaN
// would pass a range test such as the one on f.step, where both comparisons would be false.
bool readFloat(const std::string& s, float& v) {
    auto [p, ec] = eng::compat::parseFloat(s.data(), s.data() + s.size(), v);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(v);
}

// std::from_chars takes a leading minus but no plus and no spaces, and reports a number outside 64
// bits as an error, so use `v` only after true.
bool readInt(const std::string& s, int64_t& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc{} && p == s.data() + s.size();
}

// Sets no limit on length, so amounts too large for 64 bits still pass; they are kept and compared
// as text.
bool isDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

std::string quote(const std::string& s) {
    std::string out;
    ReplayWriter::quoted(out, s.size() > 40 ? s.substr(0, 40) + "..." : s);
    return out;
}

}  // namespace

bool ReplayReader::load(const std::string& path, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = path + " is a folder, not a replay";
        return false;
    }
    // file_size sets ec afresh, so the test below speaks of this call alone. On failure the size
    // means nothing, which is why it is compared only after that test.
    auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        why = "cannot read " + path;
        return false;
    }
    if (size > kMaxBytes) {
        why = path + " is " + std::to_string(size >> 20) + " MB, more than a replay can be";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(std::move(text).str(), why);
}

// A last line without a line end still counts: `end` becomes the text's size and pos_ lands one
// past it, which the first test takes as finished. An empty line is returned as a line, not
// skipped.
bool ReplayReader::takeLine(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    line = std::string_view(text_).substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a file saved with Windows line ends
    pos_ = end + 1;
    ++lineNo_;
    return true;
}

bool ReplayReader::parseHeader(std::string& why) {
    std::string_view line;
    std::string word, value;
    bool quoted = false;
    auto fail = [&](const std::string& what) {
        why = "line " + std::to_string(lineNo_) + ": " + what;
        return false;
    };
    // The character after the magic must be a space or nothing, so a longer word that merely
    // begins with it is refused.
    if (!takeLine(line) || line.substr(0, ReplayWriter::kMagic.size()) != ReplayWriter::kMagic ||
        (line.size() > ReplayWriter::kMagic.size() && line[ReplayWriter::kMagic.size()] != ' ')) {
        why = "not a Slap Duel replay";
        return false;
    }
    std::string version(line.substr(ReplayWriter::kMagic.size()));
    int64_t v = 0;
    if (version.empty() || version.front() != ' ' || !readInt(version.substr(1), v)) return fail("no format version");
    if (v != ReplayHeader::kVersion)
        return fail("a replay of format version " + std::to_string(v) + "; this build reads version " +
                    std::to_string(ReplayHeader::kVersion));
    header_ = {};
    const auto& keys = ReplayHeader::recordKeys();
    bool seen[6] = {};  // build seed ads scene autosave start
    while (true) {
        if (!takeLine(line)) {
            why = "cut short in its header";
            return false;
        }
        if (line == "frames") break;
        std::string_view rest = line;
        // An empty `why` means the line simply ended, so the message is made here; otherwise
        // nextWord has already named the bad quote.
        if (!nextWord(rest, word, quoted, why)) return fail(why.empty() ? "an empty header line" : why);
        std::string name = word;
        if (!nextWord(rest, value, quoted, why)) return fail(why.empty() ? name + " has no value" : why);
        int64_t n = 0;
        // The index is the field's place in `seen` and must agree with the order of `names` below,
        // which words the message for a missing field.
        auto once = [&](int i) {
            if (seen[i]) return fail(name + " given twice");
            seen[i] = true;
            return true;
        };
        if (name == "record") {
            ReplayRecord r;
            r.key = value;
            // Unknown and repeated keys are refused here, so the count test at the end is enough
            // to prove that each key is there once, in whatever order.
            if (std::find(keys.begin(), keys.end(), r.key) == keys.end())
                return fail("an unknown record " + quote(r.key));
            for (const ReplayRecord& o : header_.records)
                if (o.key == r.key) return fail("the record " + r.key + " given twice");
            std::string kind;
            if (!nextWord(rest, kind, quoted, why))
                return fail(why.empty() ? "the record " + r.key + " has no kind" : why);
            if (kind != "none") {
                r.present = true;
                if (kind == "int")
                    r.kind = eng::PrefKind::Int;
                else if (kind == "float")
                    r.kind = eng::PrefKind::Float;
                else if (kind != "text")
                    return fail("the record " + r.key + " is of an unknown kind " + quote(kind));
                if (!nextWord(rest, r.value, quoted, why))
                    return fail(why.empty() ? "the record " + r.key + " has no value" : why);
                float f = 0;
                // The value stays text and is only tested here: n and f are thrown away. A text
                // record takes whatever was read, an empty quoted text included.
                if ((r.kind == eng::PrefKind::Int && !readInt(r.value, n)) ||
                    (r.kind == eng::PrefKind::Float && !readFloat(r.value, f)))
                    return fail("the record " + r.key + " does not hold a " + kind);
            }
            header_.records.push_back(std::move(r));
        } else if (name == "build") {
            if (!once(0)) return false;
            header_.build = value;
        } else if (name == "seed") {
            if (!once(1)) return false;
            // Read as 64 bits so that the range can be tested before narrowing: 4294967295 is
            // taken, 4294967296 is refused instead of becoming 0.
            if (!readInt(value, n) || n < 0 || n > UINT32_MAX) return fail("a bad seed " + quote(value));
            header_.seed = static_cast<uint32_t>(n);
        } else if (name == "ads") {
            if (!once(2)) return false;
            if (value != "-" && !eng::platform::parseAdPolicy(value))
                return fail("an unknown advertising policy " + quote(value));
            header_.ads = value == "-" ? std::string() : value;
        } else if (name == "scene") {
            if (!once(3)) return false;
            if (value != "loading" && value != "main") return fail("an unknown first scene " + quote(value));
            header_.loadingScene = value == "loading";
        } else if (name == "autosave") {
            if (!once(4)) return false;
            if (!readFloat(value, header_.autosave) || header_.autosave < 0)
                return fail("a bad autosave " + quote(value));
        } else if (name == "start") {
            if (!once(5)) return false;
            if (!readInt(value, header_.start) || header_.start < 0) return fail("a bad start frame " + quote(value));
        } else {
            return fail("an unknown header line " + quote(name));
        }
        // Tested once the line's own fields are taken, so a stray word such as the 8 in `seed 7 8`
        // is an error and not ignored.
        if (!rest.empty() && rest.find_first_not_of(' ') != std::string_view::npos)
            return fail("more than " + name + " takes");
    }
    static const char* names[] = {"build", "seed", "ads", "scene", "autosave", "start"};
    for (int i = 0; i < 6; ++i)
        if (!seen[i]) return fail("the header has no " + std::string(names[i]));
    if (header_.records.size() != keys.size()) return fail("the header does not hold the save's five records");
    return true;
}

// Reads an optional time step, then inputs, whose order is kept within each list (pointer, wheel,
// text, keys, app) but not between them. `f` is reused between calls, so what a line may leave out
// is cleared first. `why` must come in empty, as it alone tells a finished line from a bad quote
// once the loop ends. For example, `0.02 d 10 20` is a step of 0.02 seconds with a Down event at
// (10, 20), and an empty line is a frame with the last step and no input.
bool ReplayReader::parseFrame(std::string_view line, ReplayFrame& f, std::string& why) {
    f.input.clear();
    f.adsPolicy.clear();
    f.height = 0;
    f.hasCheck = false;
    std::string word, a, b, c;
    bool quoted = false;
    bool first = true;
    auto need = [&](std::string& into) {
        bool q = false;
        return nextWord(line, into, q, why) && !q;
    };
    auto point = [&](eng::Vec2& p) { return need(a) && need(b) && readFloat(a, p.x) && readFloat(b, p.y); };
    while (nextWord(line, word, quoted, why)) {
        // Only the first word can be a step, and it is taken as one by its first character alone,
        // so `-x` is reported as a bad step and not as an unknown input.
        bool isStep = first && !quoted && !word.empty() &&
                      (isdigit(static_cast<unsigned char>(word[0])) || word[0] == '.' || word[0] == '-');
        first = false;
        if (quoted) {
            why = "a quoted text " + quote(word) + " where an input belongs";
            return false;
        }
        if (isStep) {
            if (!readFloat(word, f.step) || f.step < 0 || f.step > kMaxStep) {
                why = "a bad time step " + quote(word);
                return false;
            }
            // Kept across calls for later lines that give no step, so frames must be parsed in
            // file order.
            lastStep_ = f.step;
            haveStep_ = true;
            continue;
        }
        if (word == "d" || word == "m" || word == "u") {
            eng::PointerEvent e;
            e.kind = word == "d"   ? eng::PointerEvent::Kind::Down
                     : word == "m" ? eng::PointerEvent::Kind::Move
                                   : eng::PointerEvent::Kind::Up;
            if (!point(e.position)) {
                if (why.empty()) why = "a pointer event without two numbers";
                return false;
            }
            f.input.pointer.push_back(e);
        } else if (word == "w") {
            eng::WheelEvent e;
            if (!point(e.position) || !need(c) || !readFloat(c, e.steps)) {
                if (why.empty()) why = "a wheel event without three numbers";
                return false;
            }
            f.input.wheel.push_back(e);
        } else if (word == "t") {
            eng::TextEvent e;
            if (!nextWord(line, e.text, quoted, why) || !quoted) {
                if (why.empty()) why = "typing without a quoted text";
                return false;
            }
            f.input.text.push_back(std::move(e));
        } else if (word == "bs") {
            f.input.text.push_back({eng::TextEvent::Kind::Backspace, {}});
        } else if (word == "enter") {
            f.input.text.push_back({eng::TextEvent::Kind::Enter, {}});
        } else if (word == "back") {
            f.input.keys.push_back(eng::Key::Back);
        } else if (word == "focus") {
            f.input.app.push_back(eng::AppEvent::Focus);
        } else if (word == "blur") {
            f.input.app.push_back(eng::AppEvent::Blur);
        } else if (word == "pause") {
            f.input.app.push_back(eng::AppEvent::Pause);
        } else if (word == "resume") {
            f.input.app.push_back(eng::AppEvent::Resume);
        } else if (word == "quit") {
            f.input.app.push_back(eng::AppEvent::Quit);
        } else if (word == "h") {
            if (!need(a) || !readFloat(a, f.height) || !(f.height >= eng::Canvas::kMinHeight) ||
                !(f.height <= eng::Canvas::kMaxHeight)) {
                if (why.empty()) why = "a bad canvas height " + quote(a);
                return false;
            }
        } else if (word == "ads") {
            if (!need(f.adsPolicy) || !eng::platform::parseAdPolicy(f.adsPolicy)) {
                if (why.empty()) why = "an unknown advertising policy " + quote(f.adsPolicy);
                return false;
            }
        } else {
            why = "an unknown input " + quote(word);
            return false;
        }
    }
    if (!why.empty()) return false;
    if (!haveStep_) {
        why = "a frame before any time step";
        return false;
    }
    f.step = lastStep_;
    return true;
}

bool ReplayReader::parseCheck(std::string_view line, ReplayCheck& c, std::string& why) {
    std::string frame, hash;
    bool quoted = false;
    line.remove_prefix(1);
    bool ok = nextWord(line, frame, quoted, why) && !quoted && readInt(frame, c.frame) &&
              nextWord(line, hash, quoted, why) && !quoted && hash.size() == 16 &&
              hash.find_first_not_of("0123456789abcdef") == std::string::npos && nextWord(line, c.coins, quoted, why) &&
              !quoted && (c.coins == "-" || isDigits(c.coins)) && nextWord(line, c.enemyHp, quoted, why) && !quoted &&
              (c.enemyHp == "-" || isDigits(c.enemyHp) || (c.enemyHp[0] == '-' && isDigits(c.enemyHp.substr(1)))) &&
              nextWord(line, c.enemyState, quoted, why) && !quoted && !nextWord(line, frame, quoted, why) &&
              why.empty();
    if (!ok) {
        why = "a damaged check";
        return false;
    }
    // std::stoull cannot throw here, since exactly 16 hex digits were checked and these fit 64
    // bits.
    c.playerHash = std::stoull(hash, nullptr, 16);
    return true;
}

// Tells a line's kind by its start and parses only checks and frames; the caller handles `dump`
// and `end` lines. Whatever matches nothing else is a frame, so a misspelt keyword is reported as
// an unknown input.
bool ReplayReader::bodyLine(std::string_view line, ReplayFrame& f, Line& kind, std::string& why) {
    if (line.substr(0, 2) == "= ") {
        kind = Line::Check;
        return parseCheck(line, f.check, why);
    }
    if (line.substr(0, 5) == "dump ") {
        kind = Line::Dump;
        return true;
    }
    if (line.substr(0, 4) == "end " || line == "end") {
        kind = Line::End;
        return true;
    }
    kind = Line::Frame;
    return parseFrame(line, f, why);
}

bool ReplayReader::parse(std::string text, std::string& why) {
    text_ = std::move(text);
    pos_ = 0;
    lineNo_ = 0;
    frames_ = 0;
    dump_.clear();
    haveStep_ = false;
    if (!parseHeader(why)) return false;
    body_ = pos_;
    bodyLineNo_ = lineNo_;
    ReplayFrame f;
    std::string_view line;
    Line kind = Line::Frame;
    bool checkable = false;  // a frame was read and no check follows it yet
    auto fail = [&](const std::string& what) {
        why = "line " + std::to_string(lineNo_) + ": " + what;
        return false;
    };
    while (true) {
        if (!takeLine(line))
            return fail("cut short after frame " + std::to_string(header_.start + frames_) + ": it has no end line");
        if (!bodyLine(line, f, kind, why)) return fail(why);
        if (kind == Line::End) break;
        if (kind == Line::Frame) ++frames_;
        if (kind == Line::Dump) dump_.assign(line.substr(5));
        // A check must follow its frame directly and name it by number. With start 100 and 20
        // frames read, the only number accepted is 120.
        if (kind == Line::Check) {
            if (!checkable) return fail(frames_ == 0 ? "a check before any frame" : "two checks after one frame");
            if (f.check.frame != header_.start + frames_)
                return fail("a check of frame " + std::to_string(f.check.frame) + " after frame " +
                            std::to_string(header_.start + frames_));
        }
        checkable = kind == Line::Frame;
    }
    int64_t n = -1;
    // `end 120` yields 120; a bare `end` yields an empty count, which readInt refuses. The count
    // catches frame lines lost from the middle of a file that still ends properly.
    std::string count(line.size() > 4 ? line.substr(4) : std::string_view());
    if (!readInt(count, n) || n != frames_)
        return fail("the end line says " + quote(count) + " frames, the file holds " + std::to_string(frames_));
    // pos_ is at the size or one past it when the end line was the last. The extra line has not
    // been taken, so it is counted here for the message.
    if (pos_ < text_.size()) {
        ++lineNo_;
        return fail("more after the end line");
    }
    rewind();
    return true;
}

// haveStep_ is cleared too, so the second pass starts from the state parse had at the first body
// line and carries steps over in the same way.
void ReplayReader::rewind() {
    pos_ = body_;
    lineNo_ = bodyLineNo_;
    haveStep_ = false;
}

// Needs a text that parse accepted. Returns false at the end line and on later calls until rewind,
// because pos_ is then moved to the end of the text.
bool ReplayReader::next(ReplayFrame& f) {
    std::string_view line;
    std::string why;
    Line kind = Line::Frame;
    // A frame, then the check that follows it, if one does. The file was read through once: no faults are left.
    do {
        if (!takeLine(line)) return false;
        bodyLine(line, f, kind, why);
        if (kind == Line::End) {
            pos_ = text_.size();
            return false;
        }
    } while (kind != Line::Frame);
    // The line after the frame is only looked at: unless it is a check, position and line number
    // go back, so the next call reads it as its own.
    size_t at = pos_;
    int lineNo = lineNo_;
    if (takeLine(line) && line.substr(0, 2) == "= ") {
        f.hasCheck = parseCheck(line, f.check, why);
        return true;
    }
    pos_ = at;
    lineNo_ = lineNo;
    return true;
}
