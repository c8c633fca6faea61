// Kill-and-restart rounds of the real binary on one store. SLAP_KILL_ROUNDS
// sets the number of rounds (20 by default; the soak runs 200). Then kills
// right after the saves that come at once.
#include "engine/io/Prefs.h"

#include "tests/ScratchDir.h"
#include "tests/game/DuelRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

    // Waits until the run has printed `lines` whole lines (true), or has ended first (false).
    bool printed(pid_t pid, size_t lines) const {
        for (int i = 0; i < 12000; ++i) {  // a minute at most
            std::string out = readFile(path("out.txt"));
            size_t whole = 0;
            for (char c : out) whole += c == '\n';
            if (whole >= lines) return true;
            if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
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

// The saves that come at once, each followed by a kill long before any other
// save: the next start has what the save kept.
TEST_F(KillTest, AKillRightAfterABossWinADiamondPurchaseOrARebirthKeepsIt) {
    struct Case {
        const char* what;
        duel::PlayerRecord record;
        std::string script;  // does the thing and dumps the game at once
        const char* field;   // what it changed, as a pointer into the dump
        nlohmann::json value;
        std::string skin = "";  // a "Skin" record to start from, if any
    };
    duel::PlayerRecord bossDue, bossWins, rich, high;
    bossDue.stage = "1,7,0,45,1,0,0,true,true,true";
    bossDue.atk = "1,50000,1000000000000";
    bossWins.stage = "1,7,0,10,1,0,0,true,true,true";
    bossWins.boss = "0,660000000,900000,660000,1000000,1000000000000,true";
    rich.stage = "1,0,1000000000000000000,60,1,0,0,true,true,true";
    high.stage = "7,2,99000000,45,15,0,0,true,true,true";
    high.atk = "9,50000,30000";
    high.enemy = "0,60000000000,60000000000,30000,2430";
    const std::vector<Case> cases = {
        {"boss win", bossDue, "wait 8\nclick UIRoot/PopRoot/PopWin/Bg/ExitBtn\n", "/levelBoss", 2},
        {"revive for diamonds", bossWins, "wait 6\nclick UIRoot/PopRoot/PopDied/Bg/GetByDiam\n", "/diamonds", 0},
        {"fan unlocked for diamonds", rich,
         "frames 2\nclick UIRoot/Panel/Top/fansBtn\nclick UIRoot/PopRoot/PopFans/BG/UnlockBtn\n", "/fans/lockedCount", 1},
        // The fourth skin is the first sold for diamonds (and coins).
        {"skin bought for diamonds", rich,
         "frames 2\npopup PopSkin open\nclick \"UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/3/LockBtn\"\n",
         "/skin/current", 3, "0,1,2|2|3"},
        {"rebirth", high,
         "frames 30\nads watch\nclick UIRoot/Panel/Top/RebirthBtn\nframes 2\n"
         "click UIRoot/PopRoot/PopRebirth/BG/Get_ADBtn\nwait 6\n",
         "/rebirthCount", 1},
    };
    const char* kept[] = {"/diamonds", "/level", "/levelBoss", "/rebirthCount", "/fans/lockedCount", "/skin/current"};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string store = path("store" + std::to_string(i) + ".db");
        {
            eng::Prefs prefs(store);
            prefs.setString("Player", c.record.text());
            if (!c.skin.empty()) prefs.setString("Skin", c.skin);
            ASSERT_TRUE(prefs.flush());
        }
        const std::string script = path("event.txt");
        std::ofstream(script) << c.script << "dump\nwait 3600\n";
        // No autosave: the save under test is the only one before the kill.
        const std::vector<std::string> common = {"--prefs", store, "--skip-tutorial", "--ads", "always", "--autosave", "0"};
        std::vector<std::string> args = {"run", "--script", script};
        args.insert(args.end(), common.begin(), common.end());
        std::filesystem::remove(path("out.txt"));  // not to read the last case's lines before the start truncates it
        pid_t pid = start(args, "/dev/null", false);
        ASSERT_GT(pid, 0);
        const bool dumped = printed(pid, 1);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(dumped) << readFile(path("err.txt"));
        nlohmann::json before = nlohmann::json::parse(readFile(path("out.txt")));
        ASSERT_EQ(before[nlohmann::json::json_pointer(c.field)], c.value) << before.dump();

        std::ofstream(script) << "frames 2\ndump\n";
        pid = start(args, "/dev/null", false);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(path("err.txt"));
        nlohmann::json after = nlohmann::json::parse(readFile(path("out.txt")));
        for (const char* field : kept) {
            nlohmann::json::json_pointer p(field);
            EXPECT_EQ(after[p], before[p]) << field << " was not kept";
        }
    }
}

}  // namespace
