// Kill-and-restart rounds of the real binary on one store. SLAP_KILL_ROUNDS
// sets the number of rounds (20 by default; the soak runs 200).
#include "engine/io/Prefs.h"

#include "tests/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The kills counted in a "Player" record (its sixth field), which only grow while the game plays;
// 0 before the first save.
long kills(const std::string& record) {
    if (record.empty()) return 0;
    std::stringstream in(record.substr(0, record.find('|')));
    std::vector<std::string> f;
    for (std::string s; std::getline(in, s, ',');) f.push_back(s);
    return f.size() > 5 ? std::stol(f[5]) : -1;
}

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class KillTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (scratch_.path() / name).string(); }

    // Starts the binary with `args`, standard input from `in`, output into the scratch folder.
    pid_t start(const std::vector<std::string>& args, const std::string& in, bool window) const {
        std::string out = path("out.txt"), err = path("err.txt");
        pid_t pid = fork();
        if (pid != 0) return pid;
        if (window) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("XDG_DATA_HOME", path("data").c_str(), 1);
        dup2(open(in.c_str(), O_RDONLY), 0);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        std::vector<char*> argv{const_cast<char*>(SLAP_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SLAP_BINARY, argv.data());
        _exit(127);
    }

    // What the store holds now, read the way the prefs tool reads it; fails the test when it cannot be read.
    std::string stored(const std::string& store) const {
        eng::Prefs prefs(store);
        EXPECT_TRUE(prefs.ok()) << prefs.error();
        return prefs.getString("Player");
    }

    ScratchDir scratch_{"slap-kill"};
};

int rounds() {
    const char* env = std::getenv("SLAP_KILL_ROUNDS");
    return env && *env ? std::atoi(env) : 20;
}

TEST_F(KillTest, EveryRestartLoadsAndProgressNeverGoesBackByMoreThanOneAutosave) {
    const std::string store = path("prefs.db");
    // The driver prints the game's record each second of game time; a run of it
    // covers many autosave intervals in a fraction of a real second, and is long
    // enough (over eight hours of game time) that the kill always comes first.
    std::string script = path("script.txt");
    {
        std::ofstream s(script);
        s << "log\n";
        for (int i = 0; i < 30000; ++i) s << "wait 1\nrecord Player\n";
    }
    std::mt19937 random(17);
    long before = 0, savedRounds = 0;
    for (int round = 0; round < rounds(); ++round) {
        bool window = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (window ? " (window)" : " (driver)"));
        std::vector<std::string> args = {window ? "play" : "run", "--prefs", store, "--skip-tutorial", "--seed",
                                         std::to_string(round)};
        // The window saves often here so that its kills land near saves.
        if (window) args.insert(args.end(), {"--autosave", "0.05"});
        else args.insert(args.end(), {"--script", "-"});
        pid_t pid = start(args, window ? "/dev/null" : script, window);
        ASSERT_GT(pid, 0);
        int ms = std::uniform_int_distribution<int>(window ? 200 : 50, window ? 900 : 600)(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before the kill: " << readFile(path("err.txt"));

        // The start loaded the store without a word of trouble.
        std::string err = readFile(path("err.txt"));
        EXPECT_EQ(err.find("progress is not being saved"), std::string::npos) << err;
        EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
        long now = kills(stored(store));
        EXPECT_GE(now, before) << "progress went back";
        if (now > before) ++savedRounds;
        if (!window) {
            std::vector<long> seen;  // kills at each second of the run
            std::istringstream lines(readFile(path("out.txt")));
            std::string line;
            // Killed before the start had finished: nothing printed, nothing to compare.
            if (std::getline(lines, line) && line.back() == '}') {
                for (auto& l : nlohmann::json::parse(line)["log"])
                    EXPECT_NE(l["level"], "error") << "the start logged an error: " << l["text"];
            }
            while (std::getline(lines, line))
                if (line.back() == '}') seen.push_back(kills(nlohmann::json::parse(line)["memory"]));
            // At most one interval (30 s) and the second between prints may be lost.
            if (seen.size() > 31) {
                EXPECT_GE(now, seen[seen.size() - 32]) << "more than one autosave interval lost";
            }
        }
        before = now;
    }
    EXPECT_GT(savedRounds, rounds() / 4) << "the autosave kept too little across the kills";
    RecordProperty("rounds", rounds());
}

}  // namespace
