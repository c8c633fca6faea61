#pragma once
#include "app/driver/GameDumps.h"
#include "app/driver/Touch.h"
#include "engine/Input.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameHost;

namespace eng {
class GameObject;
}

// Runs a script of player actions against a running game, one command per
// line, printing results as JSON lines. Input goes in through the engine's
// own queue, so a scripted tap takes the same way as a finger.
class ScriptDriver {
public:
    ScriptDriver(GameHost& host, std::ostream& out);

    // Runs every line; false (with `error` set, naming the line) at the first failure.
    bool run(std::istream& script);
    const std::string& error() const { return error_; }

    // Adds a command that a front end offers (the screenshot run's "shot NAME").
    // `run` gets the words after the command and returns why it failed, or nothing.
    void addCommand(const std::string& name, size_t args, const char* usage,
                    std::function<std::string(const std::vector<std::string>&)> run);

    // Runs frames until the game has finished starting (its first frame, or the
    // loading scene's whole load), for a command that needs the game's
    // managers up (the tutorial's pointers, the popups). False (with the
    // reason) when it quit or never started.
    bool waitForStart();
    static constexpr long long kStartFrames = 3600;

    // A tap at a canvas point, a frame down and a frame up; false once the game has quit.
    bool tapAt(eng::Vec2 canvasPos);

    // Called after every line has run (a front end reporting what changed); a
    // text it gives back stops the run with that text as the error.
    void setAfterLine(std::function<std::string()> f) { afterLine_ = std::move(f); }

    // The most frames one line may run (about 4.6 hours at 60 a second), so a
    // mistyped count stops with a message instead of running for days.
    static constexpr long long kFrameLimit = 1000000;
    // Fuzzing: a lower bound than kFrameLimit.
    void setFrameLimit(long long frames) { frameLimit_ = frames; }

    // The longest line a script may have, in bytes; a longer one stops the run.
    static constexpr size_t kLineLimit = 16u << 20;

    // The script commands, one a line with what each does, for `run --help`.
    static std::string help();

    // Splits a line into words. Double quotes group words with spaces; inside
    // them \" and \\ stand for " and \. False on an open quote.
    static bool split(const std::string& line, std::vector<std::string>& words);

private:
    using Args = std::vector<std::string>;
    struct Command {
        size_t args;        // how many words follow the command
        const char* usage;  // shown when the count is wrong
        std::function<bool(const Args&)> run;
        bool lastOptional = false;  // the last word may be left out
    };

    enum class LineRead { Line, Long, End };
    // The next line without its newline, reading no more than kLineLimit bytes of it.
    static LineRead readLine(std::istream& in, std::string& line);

    void addCommands();
    void addInputCommands();
    void addWidgetCommands();
    void addQueryCommands();
    bool execute(const Args& words);
    bool fail(const std::string& why);
    void print(const nlohmann::ordered_json& j);

    // One frame; the host answers a quit the game asked for in it.
    void step();
    // False (with the reason) once the game has quit.
    bool running();
    bool runFrames(long long n);
    // Queues one pointer event and runs the frame that takes it.
    bool pointerFrame(eng::PointerEvent::Kind kind, eng::Vec2 canvasPos);
    // The centre of the UI widget at `path`, after checking that a press there would reach it.
    bool aim(const std::string& path, eng::GameObject& obj, eng::Vec2& centre);
    // Taps the centre of the UI widget at `path` after checking that the press would reach it.
    bool click(const std::string& path, eng::GameObject& obj);
    // The object at `path`; nullptr (with the reason) when there is none.
    eng::GameObject* object(const std::string& path);

    GameHost& host_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    DumpFields fields_ = gameDumpFields();
    Touch touch_;
    std::string error_;
    std::string why_;
    std::function<std::string()> afterLine_;
    long long frameLimit_ = kFrameLimit;
};
