#pragma once
#include "tests/e2e/E2eFixture.h"

#include <string>

// Records runs of the real binary and replays them.
class ReplayTest : public E2eTest {
protected:
    // The "Player" record of a stage-1 player at level 15 whose boss is due and
    // falls to the first slap, the tutorial finished: a boss fight, its popup and
    // a rebirth are a few taps away.
    static constexpr const char* kBossAndRebirth =
        "1,7,99000000,45,15,0,0,true,true,true|1,100000,150000|1,50000,1000000000000|1,75000,0.01|1,100000, 1.5"
        "|0,60000,110000,30000,2430|0,660000,900000,660000,1000000,2000,true|0";
    static constexpr const char* kTutorialOver = "16,0,false,false,true";

    // A store holding `player` and the finished tutorial.
    std::string preparedStore(const std::string& name = "store.db") const {
        const std::string store = path(name);
        EXPECT_EQ(slap("prefs '" + store + "' set Player '" + kBossAndRebirth + "'").status, 0);
        EXPECT_EQ(slap("prefs '" + store + "' set Guide '" + kTutorialOver + "'").status, 0);
        return store;
    }

    // `run OPTIONS` of the script `text`, recorded to game.sd.
    BinaryRun recordScript(const std::string& options, const std::string& text) const {
        return slap("run " + options + " --script '" + write("script.txt", text) + "' --record '" + path("game.sd") +
                    "'");
    }

    // The dump line the recording wrote at its end.
    static std::string recordedDump(const std::string& replayText) {
        size_t at = replayText.rfind("\ndump ");
        if (at == std::string::npos) return {};
        size_t end = replayText.find('\n', at + 1);
        return replayText.substr(at + 6, end - at - 6);
    }

    // The lines of standard error, without the last newline.
    static std::vector<std::string> errLines(const BinaryRun& r) {
        std::vector<std::string> lines;
        std::istringstream in(r.err);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};
