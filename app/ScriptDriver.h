#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class GameHost;

// Runs a script of player actions against a running game, one command per
// line, printing results as JSON lines.
class ScriptDriver {
public:
    ScriptDriver(GameHost& host, std::ostream& out);

    // Runs every line; false (with `error` set, naming the line) at the first failure.
    bool run(std::istream& script);
    const std::string& error() const { return error_; }

    // Splits a line into words; double quotes group words with spaces. False on an open quote.
    static bool split(const std::string& line, std::vector<std::string>& words);

private:
    using Command = std::function<bool(const std::vector<std::string>& args)>;
    void addCommands();
    bool fail(const std::string& why);
    void runFrames(int n);

    GameHost& host_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::string error_;
    std::string why_;
};
