/*
 * Plays the game in its window mode and checks that what it records replays headless to the same
 * final dump. The mouse test writes a shell driver that starts the game under xvfb-run, waits for
 * its window and clicks through xdotool, with the results passed back in scratch files. The last
 * test needs no X server: it plays offscreen on a store that cannot be saved and examines the
 * recording left beside it.
 */
#include "tests/replay/ReplayFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// A press of the mouse at a canvas point, `after` seconds after the one before.
struct Click {
    // The first delay counts from when the driver has found the window, not from the game's start.
    double after;
    int x, y;
};

// Games played in a real window on a private X server, with real mouse clicks
// from xdotool, recorded, then replayed headless.
class ReplayWindowTest : public ReplayTest {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run or xdotool is not installed";
        // Installed tools do not mean a server can start, so one is tried; the test is skipped,
        // not failed, without it.
        if (std::system("xvfb-run -a true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no X server can be started here";
    }

    // Plays `seconds` in the window on `store` with `clicks`, recording to game.sd.
    BinaryRun playWindow(const std::string& store, double seconds, const std::vector<Click>& clicks,
                         const std::string& extra) const {
        // The driver looks for the window up to 200 times, 0.1 s apart, before it clicks. Its
        // click function scales x and y by the window's width alone and rounds down: in a window
        // 375 wide, the point 375, 667 lands on 187, 333.
        std::string driver =
            "'" + std::string(SLAP_BINARY) + "' play --seconds " + std::to_string(seconds) + " --prefs '" + store +
            "' --record '" + path("game.sd") + "' " + extra + " >'" + path("play.out") + "' 2>'" + path("play.err") +
            "' &\n"
            "game=$!\n"
            "i=0\n"
            "while [ -z \"$(xdotool search --name 'Slap Duel' 2>/dev/null | head -1)\" ] && [ $i -lt 200 ]; do\n"
            "  sleep 0.1; i=$((i+1))\n"
            "done\n"
            "w=$(xdotool search --name 'Slap Duel' | head -1)\n"
            "width=$(xdotool getwindowgeometry $w | sed -n 's/.*Geometry: \\([0-9]*\\)x.*/\\1/p')\n"
            // Canvas units to the window's: the canvas fills the window's width.
            "click() { xdotool mousemove --window $w $(( $1 * width / 750 )) $(( $2 * width / 750 )) click 1; }\n";
        for (const Click& c : clicks)
            driver += "sleep " + std::to_string(c.after) + "; click " + std::to_string(c.x) + " " +
                      std::to_string(c.y) + "\n";
        // Waiting on the game last makes its exit status the script's own, which xvfb-run passes
        // on to the status returned here.
        driver += "wait $game\n";
        write("driver.sh", driver);
        // An inherited headless SDL_VIDEODRIVER would keep the game off the X server, and a leak
        // report would change its exit status.
        std::string cmd =
            "xvfb-run -a -s '-screen 0 1280x1400x24' env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0 sh '" +
            path("driver.sh") + "' >'" + path("driver.out") + "' 2>&1";
        int raw = std::system(cmd.c_str());
        BinaryRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = read(path("play.out"));
        run.err = read(path("driver.out")) + read(path("play.err"));
        return run;
    }
};

TEST_F(ReplayWindowTest, AGamePlayedWithTheMouseReplaysHeadlessToTheSameEnd) {
    struct Session {
        const char* what;
        bool prepared;
        double seconds;
        std::vector<Click> clicks;
    };
    // The clicks must fit into `seconds` with room for start-up: the first session's delays add up
    // to 8.4 of 14 s, the second's to 17 of 30 s.
    const std::vector<Session> sessions = {
        // A new player: taps on the opponent walk the tutorial's first steps.
        {"the tutorial's first steps",
         false,
         14,
         {{3, 375, 667}, {1, 375, 667}, {0.7, 375, 667}, {0.7, 375, 667}, {1.5, 375, 667}, {1.5, 375, 667}}},
        // The boss falls at once: claim its popup, pick up coins, open the rebirth and take it.
        {"a boss fight, its popup and a rebirth",
         true,
         30,
         {{10, 375, 845}, {3, 300, 950}, {0.5, 100, 920}, {2, 694, 535}, {1.5, 375, 787}}},
    };
    for (const Session& s : sessions) {
        SCOPED_TRACE(s.what);
        std::filesystem::remove(path("new.db"));
        const std::string store = s.prepared ? preparedStore() : path("new.db");
        BinaryRun played = playWindow(store, s.seconds, s.clicks, "--seed 21 --ads always");
        ASSERT_EQ(played.status, 0) << played.err;
        const std::string text = read(path("game.sd"));
        // Clicks that missed the window would leave an idle game, which replays just as well, so a
        // press has to be in the recording.
        ASSERT_NE(text.find(" d "), std::string::npos) << "the clicks reached the game: " << played.err;

        BinaryRun rep = slap("run --replay '" + path("game.sd") + "'");
        ASSERT_EQ(rep.status, 0) << rep.err;
        ASSERT_EQ(rep.lines().size(), 1u);
        EXPECT_EQ(rep.lines()[0], recordedDump(text)) << "the window run's own final dump";
        json end = rep.json()[0];
        if (s.prepared) {
            EXPECT_EQ(end["rebirthCount"], 1) << end.dump();
            EXPECT_EQ(end["level"], 1);
        } else {
            EXPECT_GT(end["guide"]["step"].get<int>(), 0) << end.dump();
        }
    }
}

}  // namespace

namespace {

TEST_F(ReplayTest, AWindowRunThatEndsUnsavedLeavesItsLastMinutesBesideTheSave) {
    // Plain text where the store should be makes the save fail, which status 3 below reports.
    const std::string store = write("store.db", "not a store at all");
    for (int day = 1; day <= 5; ++day) write("replay-2020010" + std::to_string(day) + "-000000.sd", "old");
    BinaryRun r = slap("play --seconds 3 --seed 4 --prefs '" + store + "' --log '" + path("log.txt") + "'", "",
                       "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.status, 3) << r.err;
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(scratch_.path()))
        if (e.path().extension() == ".sd") kept.push_back(e.path().string());
    // The names hold the date, so sorting puts the run's own recording last. Five old ones and the
    // new one make six, and the oldest has to go.
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 5u) << "the newest five";
    const std::string newest = kept.back();
    EXPECT_FALSE(std::filesystem::exists(path("replay-20200101-000000.sd")));
    EXPECT_NE(read(path("log.txt")).find("replay: the last minutes of play are in " + newest), std::string::npos)
        << read(path("log.txt"));
    EXPECT_EQ(read(store), "not a store at all");

    BinaryRun rep = slap("run --replay '" + newest + "'");
    ASSERT_EQ(rep.status, 0) << rep.err;
    EXPECT_EQ(rep.lines()[0], recordedDump(read(newest)));
}

}  // namespace
