/*
 * Reads a script line by line, splits each line into words, looks the first word up in a table of
 * commands and runs its closure with the rest. A command acts by queueing input and then running
 * fixed-length frames, so nothing in the game moves between lines. Failure travels as a false
 * return with the reason in why_, which run() turns into error_ with the line number. The
 * constructor fills the table, and a front end can add or replace entries before calling run().
 */
#include "app/driver/ScriptDriver.h"

#include "app/driver/DumpFields.h"
#include "app/GameHost.h"
#include "app/driver/WidgetProbe.h"

#include "engine/compat/FloatChars.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/AdPolicy.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// Clock sums of 1/60 s steps land a hair off whole values; this keeps `wait 1` at 60 frames.
constexpr double kClockSlack = 1e-6;

// The whole word must be consumed: "12x" stops at the x and is refused, as are an empty word, a
// leading plus sign and a value too large for long long.
bool parseInt(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc{} && p == s.data() + s.size();
}

// The finite check matters to the callers' range tests: NaN makes each comparison false, so it
// would slip past both the negative and the upper limit check.
bool parseNumber(const std::string& s, double& v) {
    auto [p, ec] = eng::compat::parseFloat(s.data(), s.data() + s.size(), v);
    return ec == std::errc{} && p == s.data() + s.size() && std::isfinite(v);
}

std::string jsonText(const std::string& s) { return DumpFields::echo(s); }

// The seconds are cut down to a whole number, so 1000000 frames of 1/60 s read as 16666 s.
std::string frameLimitText(long long limit) {
    return std::to_string(limit) + " frames (" + std::to_string(static_cast<long long>(limit * GameHost::kStep)) +
           " s)";
}

// What the store holds under `key`, in its own kind; null when absent.
ordered_json storedValue(const eng::Prefs& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return nullptr;
    // The entries are scanned because each one carries its kind, which decides whether the value
    // prints as text or as a number.
    for (const eng::PrefEntry& e : prefs.keys()) {
        if (e.key != key) continue;
        switch (e.kind) {
            case eng::PrefKind::Text: return e.text;
            case eng::PrefKind::Int: return e.intValue;
            case eng::PrefKind::Float: return DumpFields::number(e.floatValue);
        }
    }
    return nullptr;
}

}  // namespace

ScriptDriver::ScriptDriver(GameHost& host, std::ostream& out)
    : host_(host), out_(out), touch_(host.engine(), [this] {
          // Touch gets this to run frames with, so its frames pass the same quit check and use the
          // same step as the driver's own. It captures this, as the command closures do, so a
          // driver must stay where it was built.
          if (!running()) return false;
          step();
          return true;
      }) {
    addCommands();
}

// Returning false lets a caller record the reason and fail in one statement. A later call replaces
// an earlier reason.
bool ScriptDriver::fail(const std::string& why) {
    why_ = why;
    return false;
}

void ScriptDriver::print(const ordered_json& j) {
    out_ << DumpFields::line(j) << "\n";
    // Flushed after each line so that a reader on a pipe sees a result at once, and output already
    // printed survives a crash later in the script.
    out_.flush();
}

// The step is fixed whatever the real time between frames, so the same number of frames moves the
// clock by the same amount.
void ScriptDriver::step() { host_.frame(GameHost::kStep); }

bool ScriptDriver::running() {
    if (host_.hasQuit()) return fail("the game has quit");
    return true;
}

bool ScriptDriver::waitForStart() {
    // The started check comes first, so a game that is already up costs no frame. Otherwise up to
    // 3600 frames are run, a minute of game frames, before giving up.
    for (long long n = 0; !host_.startedUp(); ++n) {
        if (host_.hasQuit()) return fail("the game has quit");
        if (!host_.unplayable().empty()) return fail("the game cannot start");
        if (n == kStartFrames)
            return fail("the game did not finish starting in " + std::to_string(kStartFrames) + " frames");
        step();
    }
    return true;
}

bool ScriptDriver::runFrames(long long n) {
    for (long long i = 0; i < n; ++i) {
        // The quit check precedes each frame, so a game that quits during the last one still lets
        // the line succeed. With n at 0 nothing is checked or run.
        if (!running()) return false;
        step();
    }
    return true;
}

bool ScriptDriver::pointerFrame(eng::PointerEvent::Kind kind, eng::Vec2 p) {
    return running() && touch_.press(kind, p);
}

eng::GameObject* ScriptDriver::object(const std::string& path) {
    eng::GameObject* obj = host_.engine().find(path);
    // An object already marked for destruction counts as missing, so a command does not act on
    // something about to vanish.
    if (!obj || obj->destroying()) {
        fail("unknown path " + jsonText(path));
        return nullptr;
    }
    return obj;
}

void ScriptDriver::addCommands() {
    // Each entry holds the number of words, the usage text and the closure. Assigning by name
    // means that a later entry with the same name replaces the earlier one.
    commands_["frames"] = {1, "frames N", [this](const Args& a) {
        long long n = 0;
        if (!parseInt(a[0], n) || n < 0) return fail("frames needs a whole number of frames, not " + jsonText(a[0]));
        // Checked before the first frame, so a request over the limit fails without changing the
        // game.
        if (n > frameLimit_)
            return fail("frames runs at most " + frameLimitText(frameLimit_) + ", not " + jsonText(a[0]));
        return runFrames(n);
    }};
    commands_["wait"] = {1, "wait S", [this](const Args& a) {
        double s = 0;
        if (!parseNumber(a[0], s) || s < 0) return fail("wait needs seconds, not " + jsonText(a[0]));
        if (s > frameLimit_ * static_cast<double>(GameHost::kStep))
            return fail("wait runs at most " + frameLimitText(frameLimit_) + ", not " + jsonText(a[0]));
        auto& t = host_.engine().time();
        // The end is fixed from the clock at the start. With S at 0 it already lies behind the
        // clock, so no frame runs.
        double end = t.unscaledTime() + s - kClockSlack;
        while (t.unscaledTime() < end) {
            if (!running()) return false;
            step();
        }
        return true;
    }};
    commands_["waitgame"] = {1, "waitgame S", [this](const Args& a) {
        double s = 0;
        if (!parseNumber(a[0], s) || s < 0) return fail("waitgame needs seconds, not " + jsonText(a[0]));
        auto& t = host_.engine().time();
        double end = t.time() + s - kClockSlack;
        // Game time may stand still while frames go on, so S alone cannot bound the loop. The
        // frames are counted instead, and the line fails when they reach the limit.
        for (long long n = 0; t.time() < end; ++n) {
            if (n == frameLimit_)
                return fail("game time did not pass " + jsonText(a[0]) + " s in " + frameLimitText(frameLimit_));
            if (!running()) return false;
            step();
        }
        return true;
    }};
    addInputCommands();
    addWidgetCommands();
    addQueryCommands();
}

bool ScriptDriver::tapAt(eng::Vec2 p) { return touch_.tapAt(p); }

void ScriptDriver::addInputCommands() {
    commands_["tap"] = {0, "tap", [this](const Args&) {
        return running() && touch_.tap();
    }};
    commands_["tapat"] = {2, "tapat X Y", [this](const Args& a) {
        double x = 0, y = 0;
        if (!parseNumber(a[0], x) || !parseNumber(a[1], y))
            return fail("tapat needs two numbers, not " + jsonText(a[0]) + " " + jsonText(a[1]));
        // Both edges count as on the canvas, so x may be exactly 0 or exactly the width.
        if (x < 0 || y < 0 || x > eng::Canvas::kWidth || y > eng::Canvas::height())
            return fail("point " + jsonText(a[0]) + " " + jsonText(a[1]) + " is off the 750 x " +
                        std::to_string(std::lround(eng::Canvas::height())) + " canvas");
        return running() && touch_.tapAt({static_cast<float>(x), static_cast<float>(y)});
    }};
    commands_["tapobj"] = {1, "tapobj PATH", [this](const Args& a) {
        eng::GameObject* obj = object(a[0]);
        if (!obj || !running()) return false;
        // No call to fail follows when sight gives no point, so the reason that run() reports is
        // the one sight leaves in why_.
        auto p = touch_.sight(*obj, a[0], why_);
        return p && touch_.tapAt(*p);
    }};
    commands_["ads"] = {1, "ads POLICY", [this](const Args& a) {
        // Parsed here only to refuse an unknown name with a clear message; the host is handed the
        // text itself.
        auto policy = eng::platform::parseAdPolicy(a[0]);
        if (!policy) return fail("unknown advertising policy " + jsonText(a[0]));
        host_.setAdPolicy(a[0]);
        return true;
    }};
    commands_["key"] = {1, "key back", [this](const Args& a) {
        if (a[0] != "back") return fail("unknown key " + jsonText(a[0]) + " (only back)");
        if (!running()) return false;
        // The key only sits in the queue until a frame runs, so the step belongs to the command;
        // without it the next line would start with the key still waiting.
        host_.engine().input().pushKey(eng::Key::Back);
        step();
        return true;
    }};
    commands_["app"] = {1, "app focus|blur|pause|resume|quit", [this](const Args& a) {
        static const std::map<std::string, eng::AppEvent> events = {
            {"focus", eng::AppEvent::Focus}, {"blur", eng::AppEvent::Blur},    {"pause", eng::AppEvent::Pause},
            {"resume", eng::AppEvent::Resume}, {"quit", eng::AppEvent::Quit}};
        auto it = events.find(a[0]);
        if (it == events.end()) return fail("unknown application event " + jsonText(a[0]));
        if (!running()) return false;
        host_.engine().input().pushApp(it->second);
        // The quit state is not checked again after this frame, so "app quit" itself succeeds. A
        // later line that needs a frame is the one that fails.
        step();
        return true;
    }};
}

bool ScriptDriver::aim(const std::string& path, eng::GameObject& obj, eng::Vec2& centre) {
    auto at = Touch::aim(obj, path, why_);
    // On failure centre keeps its old value, so callers must test the result before using it.
    if (at) centre = *at;
    return at.has_value();
}

bool ScriptDriver::click(const std::string& path, eng::GameObject& obj) {
    eng::Vec2 centre;
    return aim(path, obj, centre) && running() && touch_.tapAt(centre);
}

void ScriptDriver::addWidgetCommands() {
    commands_["click"] = {1, "click PATH", [this](const Args& a) {
        eng::GameObject* obj = object(a[0]);
        return obj && click(a[0], *obj);
    }};
    commands_["toggle"] = {2, "toggle PATH on|off", [this](const Args& a) {
        if (a[1] != "on" && a[1] != "off") return fail("toggle takes on or off, not " + jsonText(a[1]));
        eng::GameObject* obj = object(a[0]);
        if (!obj) return false;
        auto* toggle = obj->getComponent<eng::Toggle>();
        if (!toggle) return fail(jsonText(a[0]) + " is not a toggle");
        // A toggle already in the wanted state succeeds without a tap or a frame, and without
        // checking that it can be reached.
        if (toggle->isOn() == (a[1] == "on")) return true;
        return click(a[0], *obj);
    }};
    commands_["type"] = {2, "type PATH TEXT", [this](const Args& a) {
        eng::GameObject* obj = object(a[0]);
        if (!obj) return false;
        // Held weakly because the press below runs a frame of game code, which may destroy the
        // field. That is why it is tested again after the press.
        eng::Weak<eng::InputField> field = obj->getComponent<eng::InputField>();
        if (!field) return fail(jsonText(a[0]) + " is not an input field");
        eng::Vec2 centre;
        if (!aim(a[0], *obj, centre) || !pointerFrame(eng::PointerEvent::Kind::Down, centre)) return false;
        if (!field || !field->pressed()) return fail(jsonText(a[0]) + " did not take the focus");
        // A player quick on the keyboard: the release focuses the field (the event
        // system takes the pointer before the typing), then in the same frame
        // the old text goes, the new one is typed and enter ends the edit.
        auto& input = host_.engine().input();
        // One backspace per character, not per byte: "né" takes three bytes in UTF-8 but needs
        // two.
        for (size_t n = eng::Utf8::countChars(field->text()); n > 0; --n)
            input.pushText(eng::TextEvent::Kind::Backspace);
        input.pushText(eng::TextEvent::Kind::Type, a[1]);
        input.pushText(eng::TextEvent::Kind::Enter);
        return pointerFrame(eng::PointerEvent::Kind::Up, centre);
    }};
}

void ScriptDriver::addQueryCommands() {
    commands_["text"] = {1, "text PATH", [this](const Args& a) {
        eng::GameObject* obj = object(a[0]);
        if (!obj) return false;
        print(WidgetProbe::describe(*obj, a[0]));
        return true;
    }};
    commands_["expect"] = {2, "expect PATH TEXT", [this](const Args& a) {
        eng::GameObject* obj = object(a[0]);
        if (!obj) return false;
        auto t = WidgetProbe::text(*obj);
        // No text at all differs from an empty text: a widget whose text is empty can be matched
        // with a quoted empty word.
        if (!t) return fail(jsonText(a[0]) + " shows no text");
        if (*t != a[1]) return fail("expected " + jsonText(a[1]) + " at " + jsonText(a[0]) + ", found " + jsonText(*t));
        return true;
    }};
    commands_["tree"] = {1, "tree [PATH]", [this](const Args& a) {
        // The path is marked optional in the table entry, so this closure must cope with an empty
        // argument list before it touches a[0].
        if (a.empty()) {
            print(WidgetProbe::roots(host_.engine().scene().roots()));
            return true;
        }
        eng::GameObject* obj = object(a[0]);
        if (!obj) return false;
        print(WidgetProbe::tree(*obj));
        return true;
    }, true};
    commands_["dump"] = {0, "dump", [this](const Args&) {
        print(fields_.dump());
        return true;
    }};
    commands_["record"] = {1, "record KEY", [this](const Args& a) {
        ordered_json j;
        j["record"] = a[0];
        // An unknown key does not fail the line; either side that has no such record prints as
        // null. A difference between the two shows that the game's state has moved on from what
        // the store holds.
        auto memory = fields_.record(a[0]);
        j["memory"] = memory ? ordered_json(*memory) : ordered_json(nullptr);
        j["stored"] = storedValue(host_.engine().prefs(), a[0]);
        print(j);
        return true;
    }};
    // The screenshot run replaces this with the real one.
    commands_["shot"] = {1, "shot NAME", [this](const Args&) {
        return fail("pictures come only from a screenshot run: slapduel shot --script FILE --out DIR");
    }};
    commands_["log"] = {0, "log", [this](const Args&) {
        ordered_json lines = ordered_json::array();
        for (auto& line : eng::Log::take()) {
            ordered_json l;
            // Any level other than Error is printed as info.
            l["level"] = line.level == eng::LogLevel::Error ? "error" : "info";
            l["text"] = line.text;
            lines.push_back(std::move(l));
        }
        ordered_json j;
        j["log"] = std::move(lines);
        print(j);
        return true;
    }};
}

void ScriptDriver::addCommand(const std::string& name, size_t args, const char* usage,
                              std::function<std::string(const Args&)> run) {
    // Adapts the front end's convention to the table's: an empty text becomes true, any other goes
    // through fail and replaces a reason left by a driver call inside the command. The usage
    // pointer is stored without copying its text, so it must outlive the driver; a string literal
    // does.
    commands_[name] = {args, usage, [this, run = std::move(run)](const Args& a) {
        std::string why = run(a);
        return why.empty() || fail(why);
    }};
}

std::string ScriptDriver::help() {
    struct Entry {
        const char* usage;
        const char* what;
    };
    // This table is kept by hand apart from the command table, so a command added there shows up
    // in the help only when it gets a row here too.
    static const Entry entries[] = {
        {"frames N", "runs N frames of 1/60 s (at most 1000000)"},
        {"wait S", "runs frames until S seconds have passed"},
        {"waitgame S", "runs frames until S seconds of game time have passed (the game's clock may stand still)"},
        {"tap", "taps the middle of the screen"},
        {"tapat X Y", "taps a point of the 750 x 1334 canvas"},
        {"tapobj PATH", "taps a world object where it shows on screen"},
        {"click PATH", "taps the middle of a UI widget; refused when something covers it"},
        {"toggle PATH on|off", "clicks a toggle when it is not in that state already"},
        {"type PATH TEXT", "types TEXT into an input field, in place of what it holds"},
        {"key back", "presses the back key"},
        {"app focus|blur|pause|resume|quit", "sends what the system tells the application"},
        {"ads POLICY", "how advertisements answer from now on: always, never, flaky, watch, skip, nofill, fail"},
        {"tappointer point|point_right|point_premiums", "taps where the tutorial's hand points"},
        {"popup NAME open|close", "opens or closes a popup by its name"},
        {"text PATH", "prints what a widget shows"},
        {"expect PATH TEXT", "stops the run unless the widget shows TEXT"},
        {"tree [PATH]", "prints the objects under PATH (without it: the roots)"},
        {"dump", "prints the game's state"},
        {"record KEY", "prints a record as the game holds it and as the store holds it"},
        {"log", "prints the log lines written since the last log"},
        {"shot NAME", "writes DIR/NAME.png (in slapduel shot only)"},
    };
    std::string out = "Script commands (one a line; # starts a comment; \"double quotes\" group words):\n";
    for (const Entry& e : entries) {
        std::string usage = e.usage;
        // Pads the usage to 46 columns so that the descriptions line up, with at least two spaces
        // after a longer one. The tappointer usage, at 43 characters, gets three.
        usage.resize(std::max<size_t>(usage.size() + 2, 46), ' ');
        out += "  " + usage + e.what + "\n";
    }
    return out + "Each line prints JSON on standard output; the first failing line ends the run with status 2.";
}

bool ScriptDriver::split(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string cur;
    // The have flag marks that a word has begun even if it holds no characters yet, so a pair of
    // quotes with nothing inside still yields an empty word. Quotes may also start or end
    // mid-word: a"b c"d is the single word ab cd.
    bool inQuote = false, have = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Only an escaped quote or backslash inside quotes loses its backslash. Any other
        // backslash stays as written, so "a\n" keeps both the backslash and the n.
        if (inQuote && c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
            cur += line[++i];
        } else if (c == '"') {
            inQuote = !inQuote;
            have = true;
        } else if ((c == ' ' || c == '\t' || c == '\r') && !inQuote) {
            if (have) words.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (inQuote) return false;
    if (have) words.push_back(cur);
    return true;
}

bool ScriptDriver::execute(const Args& words) {
    // The list must not be empty. run() skips blank lines, and any other line that splits gives at
    // least one word.
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) return fail("unknown command " + jsonText(words[0]));
    const Command& cmd = it->second;
    size_t given = words.size() - 1;
    // A missing last word is accepted only where the command allows it: tree wants 1, so 0 given
    // passes because 0 + 1 equals 1.
    if (given != cmd.args && !(cmd.lastOptional && given + 1 == cmd.args))
        return fail("usage: " + std::string(cmd.usage));
    // An exception from the game code becomes an ordinary failure of this line, so run() can still
    // name the line and call the after-line hook.
    try {
        return cmd.run(Args(words.begin() + 1, words.end()));
    } catch (const std::exception& e) {
        return fail(std::string("the game stopped with an error: ") + e.what());
    }
}

ScriptDriver::LineRead ScriptDriver::readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!buf) return LineRead::End;
    // The any flag tells a last line without a newline from the true end: "a\nb" gives a, then b,
    // then End, while "a\n" gives a and then End.
    for (bool any = false;; any = true) {
        int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
        if (c == '\n') return LineRead::Line;
        // Tested after the newline and before the byte is added, so a line of exactly kLineLimit
        // bytes still passes and the buffer never grows beyond that.
        if (line.size() == kLineLimit) return LineRead::Long;
        line.push_back(static_cast<char>(c));
    }
}

bool ScriptDriver::run(std::istream& script) {
    std::string line;
    Args words;
    // Blank and comment lines are counted too, so the number in an error matches what an editor
    // shows.
    for (int number = 1;; ++number) {
        LineRead read = readLine(script, line);
        if (read == LineRead::End) break;
        if (read == LineRead::Long) {
            error_ = "line " + std::to_string(number) + ": longer than " + std::to_string(kLineLimit) +
                     " bytes; is it a script?";
            return false;
        }
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // Cleared for each line so that a reason from an earlier one cannot turn up in this one's
        // error.
        why_.clear();
        bool ok = split(line, words) ? execute(words) : fail("unclosed quote");
        // The hook runs after a failed line as well, and its text takes precedence: when both
        // report trouble, error_ holds the hook's words without a line number. Blank and comment
        // lines never get here.
        if (afterLine_)
            if (std::string stop = afterLine_(); !stop.empty()) {
                error_ = stop;
                return false;
            }
        if (!ok) {
            error_ = "line " + std::to_string(number) + ": " + why_;
            return false;
        }
    }
    // Reaching the end is success, so an empty script passes.
    return true;
}
