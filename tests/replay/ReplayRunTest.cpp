/*
 * Scripted games are recorded by the game's binary, replayed by a second run of it, and judged by
 * exit status, error lines, dumps and pictures. What passes between the two runs is the recording
 * in the test's scratch directory: the starting save, the inputs frame by frame, checks of the
 * state on the way, and the final dump. Some tests replay it as it stands; others edit its text
 * first and expect status 2 with one error line.
 */
#include "tests/replay/ReplayFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr const char* kClaim = "click UIRoot/PopRoot/PopWin/Bg/ExitBtn\n";
constexpr const char* kOpenRebirth = "click UIRoot/Panel/Top/RebirthBtn\nframes 2\n";
constexpr const char* kRebirth = "click UIRoot/PopRoot/PopRebirth/BG/Get_ADBtn\n";
constexpr const char* kNameField = "UIRoot/PopRoot/PopSetting/BG/nameBg/InputField";

struct Played {
    const char* what;
    bool prepared;  // from the boss-and-rebirth store, else a new player's
    std::string script;
    bool quits = false;  // the script ends the game (the back key quits it)
};

// What the game went through in each run, so that a replay of a run where
// nothing happened cannot pass for one.
void expectPlayed(const Played& p, const json& end) {
    // Runs are told apart by the text of `what`, so a label changed in the table but not here
    // would silently skip its checks. The typing run has no branch and rests on the dump
    // comparison.
    if (std::string(p.what) == "tutorial") {
        EXPECT_GT(end["guide"]["step"].get<int>(), 0) << end.dump();
    }
    if (std::string(p.what) == "boss, popup and rebirth") {
        EXPECT_EQ(end["rebirthCount"], 1) << end.dump();
        EXPECT_EQ(end["levelBoss"], 1);
    }
}

TEST_F(ReplayTest, ARecordedRunReplaysCheckForCheckToItsOwnFinalDump) {
    const std::vector<Played> runs = {
        {"tutorial", false,
         "wait 1\ntap\nwait 0.5\ntap\nwait 0.3\ntap\ntapat 200 900\nwait 2\ntap\nwait 3\ntap\nwait 6\n"},
        {"boss, popup and rebirth", true,
         std::string("wait 8\n") + kClaim + "wait 2\nads watch\n" + kOpenRebirth + kRebirth + "wait 8\nwait 4\n"},
        {"typing, the back key and the app's life", true,
         std::string("wait 8\n") + kClaim + "click UIRoot/Panel/Top/Setting_Btn\nframes 2\ntype " + kNameField +
             " \"Zed \\\"Q\\\" Smack\"\nframes 2\napp blur\napp pause\napp resume\napp focus\nwait 4\nkey back\n",
         true},
    };
    for (const Played& p : runs) {
        SCOPED_TRACE(p.what);
        const std::string store = p.prepared ? preparedStore() : path("new.db");
        std::filesystem::remove(path("new.db"));
        const std::string file = path("game.sd");
        // A script that quits gets no dump line, because nothing after its back key would be
        // reached.
        BinaryRun rec =
            recordScript("--seed 11 --ads always --prefs '" + store + "'", p.script + (p.quits ? "" : "dump\n"));
        ASSERT_EQ(rec.status, 0) << rec.err;
        const std::string text = read(file);
        // Without check lines the replay would compare nothing on the way, and the test would rest
        // on the final dump alone.
        ASSERT_NE(text.find("\n= "), std::string::npos) << "the recording holds checks";
        BinaryRun rep = slap("run --replay '" + file + "'");
        ASSERT_EQ(rep.status, 0) << rep.err;
        ASSERT_EQ(rep.lines().size(), 1u) << rep.out;
        EXPECT_EQ(rep.lines()[0], recordedDump(text));
        json replayed = rep.json()[0];
        expectPlayed(p, replayed);
        if (p.quits) continue;
        // The script's own dump came a quit save before the recorded one; the play is the same.
        json scripted = rec.json().back();
        EXPECT_EQ(replayed["coins"], scripted["coins"]);
        EXPECT_EQ(replayed["frame"], scripted["frame"]);
    }
}

TEST_F(ReplayTest, UntilStopsAtTheFrameAndTheCheckBeforeItStillCounts) {
    const std::string file = path("game.sd");
    ASSERT_EQ(recordScript("--seed 3", "wait 1\ntap\nwait 2\ntap\nframes 100\ndump\n").status, 0);
    // At 60 frames to the second the script runs for a little under 300 frames, so frame 150 falls
    // within its second wait and the replay has to stop midway.
    BinaryRun rep = slap("run --replay '" + file + "' --until 150");
    ASSERT_EQ(rep.status, 0) << rep.err;
    EXPECT_EQ(rep.json()[0]["frame"], 150);
    BinaryRun past = slap("run --replay '" + file + "' --until 100000");
    EXPECT_EQ(past.status, 2);
    EXPECT_EQ(errLines(past).size(), 1u) << past.err;
}

TEST_F(ReplayTest, AnInputMovedByOneFrameFailsAtTheFirstCheckAfterIt) {
    const std::string file = path("game.sd");
    // Taps of the tutorial's first steps, each once the last slap is over: each
    // starts a slap, so a slap a frame late shows at the next check.
    ASSERT_EQ(recordScript("--seed 5", "wait 1\ntap\nwait 2.5\ntap\nwait 2.5\ntap\nwait 3\n").status, 0);
    std::vector<std::string> recorded;
    {
        std::istringstream in(read(file));
        for (std::string line; std::getline(in, line);) recorded.push_back(line);
    }
    // The header ends at the line "frames", and header lines must not be counted as presses. Were
    // that line absent, `body` would equal the line count, the search below would not run, and the
    // assertion on `press` would fail.
    const size_t body = std::find(recorded.begin(), recorded.end(), "frames") - recorded.begin();
    for (int which : {1, 2}) {
        SCOPED_TRACE("tap " + std::to_string(which));
        std::vector<std::string> lines = recorded;
        // Zero can stand for "not found", since the search starts at index 1 or later.
        size_t press = 0;
        int seen = 0;
        // rfind with position 0 can match only at the start of a line, so it works as a prefix
        // test; && keeps `seen` from counting other lines.
        for (size_t i = body + 1; i < lines.size() && !press; ++i)
            if (lines[i].rfind("d ", 0) == 0 && ++seen == which) press = i;
        ASSERT_GT(press, 0u);
        // The tap (a frame down, a frame up) comes one frame later.
        ASSERT_EQ(lines[press + 1].rfind("u ", 0), 0u) << "the release follows the press";
        ASSERT_TRUE(lines[press + 2].empty()) << "an idle frame follows the tap";
        // The lines d, u, empty become empty, d, u. The tap comes a frame later while the number
        // of lines stays the same, so later checks and the end line keep their places and the late
        // tap is the one thing wrong.
        std::rotate(lines.begin() + press, lines.begin() + press + 2, lines.begin() + press + 3);
        long long firstCheckAfter = 0;
        // stoll stops at the space after the frame number, so "= 180 ..." gives 180. The error
        // must name this frame, which shows that the replay did not run on to a later check.
        for (size_t i = press; i < lines.size() && !firstCheckAfter; ++i)
            if (lines[i].rfind("= ", 0) == 0) firstCheckAfter = std::stoll(lines[i].substr(2));
        ASSERT_GT(firstCheckAfter, 0);
        std::string edited;
        for (auto& l : lines) edited += l + "\n";
        write("moved.sd", edited);

        BinaryRun rep = slap("run --replay '" + path("moved.sd") + "'");
        EXPECT_EQ(rep.status, 2);
        auto err = errLines(rep);
        ASSERT_EQ(err.size(), 1u) << rep.err;
        EXPECT_EQ(err[0].rfind("slapduel: frame " + std::to_string(firstCheckAfter) + ": opponent state ", 0), 0u)
            << err[0];
        EXPECT_EQ(rep.out, "") << "a replay that left the recording prints no dump";
    }
}

TEST_F(ReplayTest, DamagedReplaysEndWithOneLineAndStatusTwo) {
    const std::string file = path("game.sd");
    ASSERT_EQ(recordScript("--seed 9", "wait 1\ntap\nwait 4\n").status, 0);
    const std::string good = read(file);
    // Changes the first match. A pattern the recording does not hold is reported here, since its
    // case would otherwise be tried on an undamaged replay.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Index of the line break before the first check, so +3 is the first digit of its frame
    // number. The damaged check case writes zz over the two characters there and goes on at +5,
    // which keeps the length.
    size_t firstCheck = good.find("\n= ");
    struct Case {
        const char* what;
        std::string text;
        const char* says;  // a part of the line
    };
    // The cut in the frames ends after a whole line, so the loss has to be noticed from what is
    // absent, not from a broken line. The check changed to frame 181 is well formed and wrong only
    // for its place.
    const std::vector<Case> cases = {
        {"another format version", replaced("slapduel-replay 2\n", "slapduel-replay 3\n"), "format version 3"},
        {"not a replay", "a shopping list\neggs\n", "not a Slap Duel replay"},
        {"empty", "", "not a Slap Duel replay"},
        {"cut in the header", good.substr(0, good.find("record Guide")), "cut short"},
        {"cut in the frames", good.substr(0, good.find('\n', good.size() / 2) + 1), "cut short"},
        {"cut before its end line", good.substr(0, good.rfind("end ")), "cut short"},
        {"an unknown input", replaced("\nd ", "\nslap "), "unknown input"},
        {"a pointer without its place", replaced("\nd 375 667", "\nd 375"), "pointer"},
        {"a bad time step", replaced("0.016666668", "-1"), "time step"},
        {"a damaged check", good.substr(0, firstCheck + 3) + "zz" + good.substr(firstCheck + 5), "damaged check"},
        {"a check of the wrong frame", replaced("\n= 180 ", "\n= 181 "), "check of frame 181"},
        {"a wrong frame count", good.substr(0, good.rfind("end ")) + "end 7\n", "end line"},
        {"more after the end", good + "d 1 2\n", "more after the end"},
        {"a save that does not load", replaced("record Player none", "record Player int \"lots\""),
         "does not hold a int"},
        {"a save short of a record", replaced("record Fans none\n", ""), "five records"},
        {"an unknown record", replaced("record Fans none", "record Bank none"), "unknown record"},
        {"a quote that does not close", replaced("\nd 375 667", "\nt \"abc"), "quoted text"},
        {"an unknown policy", replaced("ads -", "ads sometimes"), "advertising policy"},
        {"a canvas height off every screen", replaced(" h 1334", " h 99999"), "canvas height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("bad.sd", c.text);
        BinaryRun r = slap("run --replay '" + path("bad.sd") + "'");
        EXPECT_EQ(r.status, 2);
        auto err = errLines(r);
        ASSERT_EQ(err.size(), 1u) << r.err;
        // The fixed start and the case's own words are both required, so a file refused for a
        // different reason still fails the test.
        EXPECT_EQ(err[0].rfind("slapduel: the replay ", 0), 0u) << err[0];
        EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
        EXPECT_EQ(r.out, "");
    }
    for (const char* missing : {"nowhere.sd", ""}) {
        BinaryRun r = slap(std::string("run --replay '") + path(missing) + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(errLines(r).size(), 1u) << r.err;
    }
}

TEST_F(ReplayTest, ReplayingNeverTouchesThePlayersStore) {
    const std::string file = path("game.sd");
    const std::string store = preparedStore();
    ASSERT_EQ(recordScript("--seed 2 --prefs '" + store + "'", "wait 8\n").status, 0);
    // Read after the recording run, which plays on this store and may save to it; read earlier, it
    // would blame the replay for that run's changes.
    const std::string before = read(store);
    const std::string home = path("home");
    std::filesystem::create_directories(home);
    // Both variables point at an empty directory, so a replay that opened the default store would
    // leave a trace there.
    BinaryRun rep = slap("run --replay '" + file + "'", "", "XDG_DATA_HOME='" + home + "' HOME='" + home + "'");
    ASSERT_EQ(rep.status, 0) << rep.err;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "no store of the player's was made";
    EXPECT_EQ(read(store), before);
    // A replay brings its own save, so naming a store as well is refused, and the refusal must
    // leave that store as it was.
    BinaryRun withPrefs = slap("run --replay '" + file + "' --prefs '" + store + "'");
    EXPECT_EQ(withPrefs.status, 2);
    EXPECT_NE(withPrefs.err.find("leave out --prefs"), std::string::npos) << withPrefs.err;
    EXPECT_EQ(read(store), before);
}

TEST_F(ReplayTest, AShotFromTheReplayEqualsTheRecordingRunsShotAtTheSameFrame) {
    const std::string file = path("game.sd");
    const std::string store = preparedStore();
    BinaryRun rec = slap("shot --seed 4 --ads always --prefs '" + store + "' --script '" +
                         write("s.txt", std::string("frames 200\nshot early\nwait 7\n") + kClaim +
                                            "frames 40\ndump\nshot claimed\nframes 10\n") +
                         "' --out '" + path("rec") + "' --record '" + file + "'");
    ASSERT_EQ(rec.status, 0) << rec.err;
    // The frame of the second shot depends on how long the script's steps take, so it is read from
    // the dump written right before that shot.
    const std::string claimedFrame = std::to_string(rec.json()[0]["frame"].get<long long>());
    BinaryRun rep = slap("shot --replay '" + file + "' --at 200 --at " + claimedFrame + " --out '" + path("rep") + "'");
    ASSERT_EQ(rep.status, 0) << rep.err;
    for (auto [recorded, replayed] : {std::pair<std::string, std::string>{"early", "200"}, {"claimed", claimedFrame}}) {
        SCOPED_TRACE(recorded);
        std::string a = read(path("rec/" + recorded + ".png")), b = read(path("rep/frame-" + replayed + ".png"));
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "the pictures differ";
    }
    // The two moments must look different, or a picture that stays the same throughout would pass
    // both comparisons.
    EXPECT_NE(read(path("rec/early.png")), read(path("rec/claimed.png")));
}

// A game played on another screen shape replays on that shape: the canvas
// height the layout and the camera follow is part of what a frame took.
TEST_F(ReplayTest, AGameOnATallScreenReplaysOnItsOwnShape) {
    const std::string file = path("tall.sd");
    BinaryRun rec = slap("shot --seed 5 --size 780x1688 --script '" +
                         write("t.txt", "frames 2\ntappointer point\nframes 200\ntap\nframes 400\ndump\n") +
                         "' --out '" + path("tall") + "' --record '" + file + "'");
    ASSERT_EQ(rec.status, 0) << rec.err;
    // The canvas is 750 units wide, so 1688 pixels at a width of 780 come to 1688 * 750 / 780 =
    // 1623.0769 units.
    ASSERT_NE(read(file).find(" h 1623.0769"), std::string::npos) << "the recording does not hold its shape";
    // No size is passed here, so the height has to come from the recording.
    BinaryRun rep = slap("run --replay '" + file + "'");
    EXPECT_EQ(rep.status, 0) << rep.err;
}

}  // namespace
