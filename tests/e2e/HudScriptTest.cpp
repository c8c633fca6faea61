/*
 * Plays the game through text scripts and checks what the HUD, popups, camera and boss fights
 * report. A test builds a script, runs it through the fixture, asserts the exit status and then
 * reads the JSON results by index. Commands such as `dump` and `text` add a result each, while
 * `click`, `wait` and `frames` add none, so an index depends on how many printing commands came
 * before it. Tests that need a particular save seed the "Player" record first, and some run the
 * game again on the same store to see what carried over.
 */
#include "tests/e2e/E2eFixture.h"

#include "engine/io/Prefs.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// "Player" records: a new player's with the stage group and the boss group replaced.
std::string playerRecord(const std::string& stage, const std::string& boss = "0,660000,900000,660000,1000000,2000,true") {
    // Groups are separated by bars and fields by commas. Amounts are stored in thousandths: a
    // stage group whose third field is 250000 shows as 250 coins, and the 75000 in the fourth
    // group is a price of 75.
    return stage + "|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000,1.5|0,60000,110000,30000,2430|" + boss +
           "|0";
}

// Adds a seeded player to the end-to-end fixture. The store lives under one fixed name, so a later
// run in the same test can pick up what an earlier one saved.
class HudScriptTest : public E2eTest {
protected:
    // Runs `text` on a store that holds `player` and a finished tutorial.
    BinaryRun withPlayer(const std::string& player, const std::string& text, const std::string& extra = "") {
        // Calling this twice in a test reuses the store but sets the Player record anew, so the
        // second run starts from the given record and not from the first run's progress.
        const std::string store = path("store.db");
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(slap("prefs '" + store + "' set Player '" + player + "'").status, 0);
        return script(text, "--skip-tutorial --prefs '" + store + "' " + extra);
    }
};

TEST_F(HudScriptTest, TheLoadingBarClimbsOnePercentAFrameAndTheGameTakesOverTheFrameAfterItIsFull) {
    std::string text;
    // One dump per frame, so neighbouring results are neighbouring frames. At one percent a frame
    // the bar needs at least 100 of these 400.
    for (int i = 0; i < 400; ++i) text += "frames 1\ndump\n";
    BinaryRun run = script(text, "--loading --skip-tutorial");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    double shown = 0;
    // Index of the first dump with a full bar. Zero also means "not found", which is sound because
    // the first frame can reach one percent at most.
    size_t full = 0;
    for (size_t i = 0; i < out.size() && out[i]["scene"] == "Loading"; ++i) {
        const double bar = out[i]["loading"]["bar"].get<double>();
        SCOPED_TRACE("frame " + std::to_string(out[i]["frame"].get<int>()));
        EXPECT_GE(bar, shown) << "the bar never moves back";
        // The small allowance absorbs floating-point rounding in the difference.
        EXPECT_LE(bar - shown, 0.01 + 1e-6) << "at most one percent a frame";
        EXPECT_EQ(out[i]["hud"], nullptr);
        shown = bar;
        if (bar == 1.0 && !full) full = i;
    }
    ASSERT_GT(full, 0u) << "the bar fills";
    // Guards the `full + 1` lookups below, which need one more dump after the full bar.
    ASSERT_LT(full + 1, out.size());
    EXPECT_EQ(out[full + 1]["scene"], "level01");
    EXPECT_EQ(out[full + 1]["hud"]["cup"], "New York Cup Season 1");
    EXPECT_EQ(out[full + 1]["camera"], "pos_Camer");
}

// The game cannot be played without its main scene: the run stops on the
// loading scene with a line naming the file and its fault, the save untouched.
TEST_F(HudScriptTest, ADamagedMainSceneStopsTheRunOnTheLoadingSceneAndSaysWhichFile) {
    // Each fault is a different kind: the first text breaks off inside a key and can't be parsed,
    // the second parses but lacks the required key.
    const struct {
        const char* what;
        const char* text;
        const char* error;
    } cases[] = {
        {"cut short", R"({ "objects": [ { "name": "UIRoot", "chil)", "is not valid JSON"},
        {"no objects list", R"({ "object": [] })", "has no \"objects\" list"},
    };
    std::string text;
    for (int i = 0; i < 120; ++i) text += "frames 1\ndump\n";
    std::string store = path("store.db");
    {
        // The inner scope ends the life of this Prefs object before the file is read and before
        // the game opens the same store.
        eng::Prefs prefs(store);
        prefs.setString("Fans", "kept");
        ASSERT_TRUE(prefs.flush());
    }
    // The bytes as they stood before any run. Both cases compare with this one copy, so a write in
    // the first case would fail the second too.
    const std::string saved = read(store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path content = path("content");
        // The copy from the previous case holds a broken scene, so each case starts from a fresh
        // tree and the real content directory is never edited.
        std::filesystem::remove_all(content);
        std::filesystem::copy(SLAP_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the game reads the file.
        std::ofstream(content / "scenes" / "level01.json", std::ios::trunc) << c.text;

        BinaryRun run = script(text, "--loading --content '" + content.string() + "' --prefs '" + store + "'");
        EXPECT_EQ(run.status, 4) << run.err;
        auto out = run.json();
        ASSERT_FALSE(out.empty());
        // The script asks for 120 dumps, so a handful at most shows that the run was cut off and
        // did not play the script out.
        EXPECT_LT(out.size(), 10u) << "the run went on";
        for (size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            EXPECT_EQ(out[i]["scene"], "Loading");
            EXPECT_EQ(out[i]["loading"]["bar"], 0.0);
        }
        ASSERT_FALSE(run.err.empty());
        // Takes the last line of the error output. The search starts at size - 2 to step over the
        // final newline; if no earlier newline exists, rfind gives npos, and adding 1 wraps to 0,
        // which keeps the whole text.
        std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
        EXPECT_NE(last.find("cannot play"), std::string::npos) << run.err;
        EXPECT_NE(last.find("scenes/level01.json"), std::string::npos) << run.err;
        EXPECT_NE(last.find(c.error), std::string::npos) << run.err;
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print two whole store files.
        EXPECT_TRUE(read(store) == saved) << "the save was written";
    }
}

TEST_F(HudScriptTest, TheTitlesFollowTheCupTourAndItsSeasons) {
    struct Row {
        int boss;
        const char *cup, *current, *next;
    };
    // The rows sit at cup borders. Level 20 is Beijing's semi final and 21 already opens Paris, so
    // there "final" appears only as the next title. Level 51 starts season 2 at 1/32, whereas
    // season 1 starts New York at 1/4; season 3 follows 60 levels later, at 111.
    const Row rows[] = {
        {1, "New York Cup Season 1", "1/4\n final", "semi\nfinal"},
        {2, "New York Cup Season 1", "semi\nfinal", "final"},
        {5, "London Cup Season 1", "semi\nfinal", "final"},
        {12, "Cairo Cup Season 1", "1/16\n final", "1/8\n final"},
        {16, "Beijing Cup Season 1", "1/32\n final", "1/16\n final"},
        {20, "Beijing Cup Season 1", "semi\nfinal", "final"},
        {21, "Paris Cup Season 1", "1/32\n final", "1/16\n final"},
        {50, "Easter Island Cup Season 1", "semi\nfinal", "final"},
        {51, "New York Cup Season 2", "1/32\n final", "1/16\n final"},
        {111, "New York Cup Season 3", "1/32\n final", "1/16\n final"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("boss level " + std::to_string(r.boss));
        // The boss level is the first field of the stage group, and it alone changes from row to
        // row.
        BinaryRun run = withPlayer(playerRecord(std::to_string(r.boss) + ",0,0,45,1,0,0,true,true,true"),
                                   "frames 1\ndump\ntext UIRoot/Panel/Top/title_boss/cup\n");
        ASSERT_EQ(run.status, 0) << run.err;
        auto out = run.json();
        const auto& hud = out.at(0)["hud"];
        EXPECT_EQ(hud["cup"], r.cup);
        EXPECT_EQ(hud["cuplevel"], r.current);
        EXPECT_EQ(hud["cuplevelnex"], r.next);
        EXPECT_EQ(out.at(1)["text"], r.cup) << "the boss title carries the same cup";
    }
}

TEST_F(HudScriptTest, AnUpgradeBoughtByItsButtonPaysItsPriceAndRefreshesItsTexts) {
    BinaryRun run = withPlayer(playerRecord("1,0,250000,45,1,0,0,true,true,true"),
                               "frames 1\nclick UIRoot/Panel/Bottom/CTR_Btn\ndump\n"
                               "text UIRoot/Panel/Bottom/CTR_Btn/level\ntext UIRoot/Panel/Bottom/CTR_Btn/content\n"
                               "text UIRoot/Panel/Bottom/CTR_Btn_gray/content\ntext UIRoot/Panel/Bottom/CTR_Btn/levelFill/Fill\n"
                               "click UIRoot/Panel/Bottom/HP_Btn\ndump\ntext UIRoot/Panel/Bottom/HP_Btn/level\n"
                               "text UIRoot/Panel/Bottom/HP_Btn_gray\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    // Two dumps and six text queries; the two clicks print nothing.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0]["hud"]["coin"], "175.0") << "250 coins less the price of 75";
    EXPECT_EQ(out[1]["text"], "LV 2");
    EXPECT_EQ(out[2]["text"], "1.25%");
    EXPECT_EQ(out[3]["text"], "1.25%") << "the grey twin mirrors the button";
    EXPECT_NEAR(out[4]["fill"].get<double>(), 0.08, 1e-6);
    // The HP level costs 100 (100000 in the record's second group), which takes 175 down to 75.
    EXPECT_EQ(out[5]["hud"]["coin"], "75.00");
    EXPECT_EQ(out[6]["text"], "LV 2");
    EXPECT_EQ(out[7]["active"], true) << "75 coins do not buy the next HP level";
}

TEST_F(HudScriptTest, ReachingTheBossTargetEntersTheFightBehindTheLoadingPanel) {
    // One kill short of the first stage's seven.
    std::string text = "frames 1\ndump\n";
    // Samples the fight every half second, for 20 seconds in all.
    for (int i = 0; i < 40; ++i) text += "wait 0.5\ndump\n";
    BinaryRun run = withPlayer(playerRecord("1,6,0,45,1,0,0,true,true,true"), text);
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    EXPECT_EQ(out[0]["hud"]["killCount"], "6/7");
    EXPECT_EQ(out[0]["bossScene"], false);
    // Zero stands for "not yet": the first dump was just checked to read 6/7, so a real hit has a
    // higher index.
    size_t entered = 0;
    for (size_t i = 0; i < out.size() && !entered; ++i)
        if (out[i]["hud"]["killCount"] == "BOSS") entered = i;
    ASSERT_GT(entered, 0u) << "the seventh kill brings the boss";
    const auto& d = out[entered];
    EXPECT_EQ(d["loading"]["shown"], true);
    // The panel's caption is the cup level followed by the cup title, joined by a newline.
    EXPECT_EQ(d["loading"]["caption"], "1/4\n final\nNew York Cup Season 1");
    EXPECT_EQ(d["bossScene"], true);
    EXPECT_EQ(d["enemy"]["isBoss"], false) << "the opponent then fighting is not replaced";
    bool boss = false;
    // Scans from the entry to the end, because the boss appears only once the current opponent has
    // been dealt with.
    for (size_t i = entered; i < out.size(); ++i) boss = boss || out[i]["enemy"]["isBoss"] == true;
    EXPECT_TRUE(boss) << "the next opponent is the boss";
}

TEST_F(HudScriptTest, AfterALostBossFightTheBossButtonLeadsBackIntoIt) {
    // The kill target is already met (7), but the last field of the boss group is false, so the
    // start-up stays in the normal scene. With true there, as in the next test, the fight begins
    // at once.
    BinaryRun run = withPlayer(playerRecord("1,7,0,45,1,0,0,true,true,true", "0,660000,900000,660000,1000000,2000,false"),
                               "frames 1\ndump\ntext UIRoot/Panel/Top/title\ntext UIRoot/Panel/Top/title_boss\n"
                               "click UIRoot/Panel/Top/title/BossBtn\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]["bossScene"], false);
    EXPECT_EQ(out[0]["loading"]["shown"], false);
    EXPECT_EQ(out[1]["active"], true) << "the normal title with its boss button";
    EXPECT_EQ(out[2]["active"], false);
    EXPECT_EQ(out[3]["enemy"]["isBoss"], true) << "the button replaces the opponent at once";
    EXPECT_EQ(out[3]["bossScene"], true);
    EXPECT_EQ(out[3]["hud"]["killCount"], "BOSS");
    EXPECT_EQ(out[3]["loading"]["shown"], true);
}

TEST_F(HudScriptTest, ABossFightLostAndGivenUpShowsTheBossCounterAgainAfterARestart) {
    // A player of 1 HP at the boss of stage 1, whose fight the start-up begins.
    const std::string weak =
        "1,7,0,45,1,0,0,true,true,true|1,100000,1000|1,50000,30000|1,75000,0.01|1,100000,1.5|"
        "0,60000,110000,30000,2430|0,660000,900000,660000,1000000,2000,true|0";
    std::string watch;
    for (int i = 0; i < 40; ++i) watch += "wait 0.5\ndump\n";
    BinaryRun seen = withPlayer(weak, watch);
    ASSERT_EQ(seen.status, 0) << seen.err;
    // Counts the waits up to and including the one whose dump first shows the defeat popup, so
    // replaying that many waits ends with the popup open.
    int halfSeconds = 0;
    for (const auto& d : seen.json()) {
        ++halfSeconds;
        if (d["popups"] == nlohmann::json::array({"PopDied"})) break;
    }
    // A loop that never finds the popup also ends at 40, so this rejects a fight that was not lost
    // in time.
    ASSERT_LT(halfSeconds, 40) << "the boss wins";

    // The same fight again (same seed, same store), given up as soon as it is lost, then left.
    std::string lose;
    // Leaves out the dumps, so the only result of the second run is the one taken after the exit
    // button.
    for (int i = 0; i < halfSeconds; ++i) lose += "wait 0.5\n";
    BinaryRun gaveUp = withPlayer(weak, lose + "click UIRoot/PopRoot/PopDied/Bg/ExitBtn\nwait 2\ndump\napp quit\n");
    ASSERT_EQ(gaveUp.status, 0) << gaveUp.err;
    ASSERT_EQ(gaveUp.json().at(0)["hud"]["killCount"], "BOSS");
    ASSERT_EQ(gaveUp.json().at(0)["bossScene"], false);

    // Goes through `script` and not `withPlayer`, which would overwrite the very save this restart
    // is meant to load.
    BinaryRun restart = script(
        "frames 2\ndump\ntext UIRoot/Panel/Top/title/killCountBg/killFill\n"
        "text UIRoot/Panel/Top/title/BossBtn\n",
        "--skip-tutorial --prefs '" + path("store.db") + "'");
    ASSERT_EQ(restart.status, 0) << restart.err;
    auto out = restart.json();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["hud"]["killCount"], "BOSS") << "not the scene's placeholder";
    EXPECT_EQ(out[0]["bossScene"], false);
    EXPECT_EQ(out[0]["enemy"]["isBoss"], false);
    EXPECT_EQ(out[1]["fill"], 1.0);
    EXPECT_EQ(out[2]["active"], true) << "the way back into the fight";
}

TEST_F(HudScriptTest, EachPanelOpensOverTheGameAndClosesBackToIt) {
    const char* popups[] = {"PopWin", "PopDied", "PopLevelUp", "PopFans",    "PopSkin",
                            "PopMap", "PopPremiums", "PopRebirth", "PopSetting", "PopName"};
    for (const char* name : popups) {
        SCOPED_TRACE(name);
        // The popup's command name and its scene node differ in one letter's case for PopLevelUp,
        // and the node path must match the scene.
        std::string panel = std::string("UIRoot/PopRoot/") + (std::string(name) == "PopLevelUp" ? "PoplevelUp" : name);
        BinaryRun run = script("frames 1\npopup " + std::string(name) + " open\ndump\ntext " + panel + "\npopup " +
                                   name + " close\ndump\ntext " + panel + "\n",
                               "--skip-tutorial");
        ASSERT_EQ(run.status, 0) << run.err;
        auto out = run.json();
        ASSERT_EQ(out.size(), 4u);
        EXPECT_EQ(out[0]["popups"], nlohmann::json::array({name}));
        EXPECT_EQ(out[0]["timeScale"], 0.0);
        EXPECT_EQ(out[0]["camera"], "pos_Camer_pop");
        EXPECT_EQ(out[1]["active"], true);
        EXPECT_EQ(out[2]["popups"], nlohmann::json::array());
        EXPECT_EQ(out[2]["timeScale"], 1.0);
        EXPECT_EQ(out[2]["camera"], "pos_Camer");
        EXPECT_EQ(out[3]["active"], false);
    }
}

TEST_F(HudScriptTest, APopupBeneathAnotherIsShownAgainWhenTheTopOneClosesAndTheClockRunsThen) {
    BinaryRun run = script(
        "frames 1\nclick UIRoot/Panel/Top/Setting_Btn\npopup PopPremiums open\ndump\n"
        "text UIRoot/PopRoot/PopSetting\npopup PopPremiums close\ndump\ntext UIRoot/PopRoot/PopSetting\n"
        "popup PopName close\ndump\n",
        "--skip-tutorial");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 5u);
    // The list runs from the bottom of the stack to the top, with the latest opened last.
    EXPECT_EQ(out[0]["popups"], nlohmann::json::array({"PopSetting", "PopPremiums"}));
    EXPECT_EQ(out[1]["active"], false) << "only the top popup shows";
    EXPECT_EQ(out[2]["popups"], nlohmann::json::array({"PopSetting"}));
    EXPECT_EQ(out[2]["timeScale"], 1.0) << "the clock runs though a popup is still open";
    EXPECT_EQ(out[2]["camera"], "pos_Camer");
    EXPECT_EQ(out[3]["active"], true);
    // PopSetting must survive this: closing goes by name and doesn't simply take off whichever
    // popup is on top.
    EXPECT_EQ(out[4]["popups"], nlohmann::json::array({"PopSetting"})) << "closing one never opened leaves the stack";
}

TEST_F(HudScriptTest, ThePopupCommandRefusesWhatIsNoPopup) {
    BinaryRun run = script("frames 1\npopup PopNowhere open\n", "--skip-tutorial");
    // A script error exits with 2, distinct from the 4 of a game that can't be played.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no popup is named PopNowhere"), std::string::npos) << run.err;
}

}  // namespace
