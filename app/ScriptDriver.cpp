/*
 * Runs a text script against a GameHost, one command a line. run() skips blank and comment lines,
 * splits the others into words and calls the handler stored under the first word. A handler
 * reports trouble through fail(), and run() puts the line number in front of that reason in
 * error_. The first failure ends the script.
 */
#include "ScriptDriver.h"

#include "DumpFields.h"
#include "GameHost.h"

#include <charconv>
#include <istream>
#include <ostream>

namespace {

bool parseInt(const std::string& s, long long& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc{} && p == s.data() + s.size();
}

}  // namespace

ScriptDriver::ScriptDriver(GameHost& host, std::ostream& out) : host_(host), out_(out) { addCommands(); }

// Returns false so that a handler can record its reason and fail in one return statement.
bool ScriptDriver::fail(const std::string& why) {
    why_ = why;
    return false;
}

void ScriptDriver::runFrames(int n) {
    // Stops early once the game asks to quit, and the frames command still succeeds then.
    for (int i = 0; i < n && !host_.engine().quitRequested(); ++i) host_.frame(GameHost::kStep);
}

void ScriptDriver::addCommands() {
    commands_["frames"] = [this](const std::vector<std::string>& a) {
        long long n = 0;
        if (a.size() != 1 || !parseInt(a[0], n) || n < 0) return fail("frames needs a whole number of frames");
        runFrames(static_cast<int>(n));
        return true;
    };
    commands_["dump"] = [this](const std::vector<std::string>& a) {
        if (!a.empty()) return fail("dump takes no arguments");
        out_ << DumpFields::dump(host_.engine()).dump() << "\n";
        return true;
    };
}

bool ScriptDriver::split(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string cur;
    // "have" tells an empty quoted word from no word at all: a "" c gives three words, the second
    // empty, while extra blanks add none.
    bool inQuote = false, have = false;
    for (char c : line) {
        if (c == '"') {
            // A quote only switches the mode and is dropped, so a"b c"d becomes the single word ab
            // cd.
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

bool ScriptDriver::run(std::istream& script) {
    std::string line;
    std::vector<std::string> words;
    for (int number = 1; std::getline(script, line); ++number) {
        size_t first = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first character after the blanks; further on it is
        // ordinary text.
        if (first == std::string::npos || line[first] == '#') continue;
        if (!split(line, words)) {
            error_ = "line " + std::to_string(number) + ": unclosed quote";
            return false;
        }
        // There is at least one word here, because the blank-line test above uses the same blanks
        // that split() separates on.
        auto it = commands_.find(words[0]);
        if (it == commands_.end()) {
            error_ = "line " + std::to_string(number) + ": unknown command \"" + words[0] + "\"";
            return false;
        }
        std::vector<std::string> args(words.begin() + 1, words.end());
        why_.clear();
        if (!it->second(args)) {
            error_ = "line " + std::to_string(number) + ": " + why_;
            return false;
        }
        out_.flush();
    }
    return true;
}
