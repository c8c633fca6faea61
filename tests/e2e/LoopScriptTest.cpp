/*
 * Plays whole stretches of the game loop, from boss rewards, defeats and level rewards to star
 * offers and rebirths, and checks the dumps, stored records and analytics events they leave. A
 * test starts from a player record, often one of bossDue, bossWins or quiet, and hands it with a
 * script to run(), which prepares the store, clears the old event file and starts the game.
 * events() then reads what that latest run sent, so it has to be called before the next run().
 * Outputs are read by position, in the order in which the script asks for them. The advertisement
 * policy given to run() can be changed inside a script by the ads command. One test taps at random
 * and checks rules that tie popups, clock and camera together instead of fixed values.
 */
#include "tests/e2e/E2eFixture.h"
#include "tests/game/DuelRecord.h"

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// These prefixes end in a slash so that click() can append a button name. Their spelling follows
// the scene, with PoplevelUp and, for the rebirth popup, BG in capitals; a changed letter would
// miss the object.
constexpr const char* kWin = "UIRoot/PopRoot/PopWin/Bg/";
constexpr const char* kDied = "UIRoot/PopRoot/PopDied/Bg/";
constexpr const char* kLevelUp = "UIRoot/PopRoot/PoplevelUp/Bg/";
constexpr const char* kRebirth = "UIRoot/PopRoot/PopRebirth/BG/";
// The Guide record for a finished tutorial. Two tests pass a text whose fourth field is true
// instead, and there the first star offers the diamond gift.
constexpr const char* kFinished = "16,0,false,false,true";

// The game loop through the driver, on a store prepared with a player record.
class LoopScriptTest : public E2eTest {
protected:
    // Only the Player and Guide entries are renewed here. The store path stays the same within a
    // test, so what an earlier run saved under other names is still there for the next one; the
    // second-rebirth test depends on that for its fan and skin.
    BinaryRun run(const duel::PlayerRecord& r, const std::string& text, const std::string& ads = "always",
                  const std::string& guide = kFinished) {
        const std::string store = path("store.db");
        // Tests that loop over cases use this path again and again. Events left from the case
        // before could spoil counts such as the single LevelUp expected per run. A file that does
        // not exist yet is no error for remove.
        std::filesystem::remove(path("analytics.jsonl"));
        EXPECT_EQ(slap("prefs '" + store + "' set Player '" + r.text() + "'").status, 0);
        EXPECT_EQ(slap("prefs '" + store + "' set Guide '" + guide + "'").status, 0);
        return script(text, "--prefs '" + store + "' --ads " + ads);
    }

    // The analytics events of the run, by name.
    std::vector<json> events(const std::string& name) const {
        std::vector<json> found;
        // The file holds one JSON object a line, and matches keep the order in which they were
        // sent. A line that is not JSON makes parse throw, which fails the test.
        std::istringstream in(read(path("analytics.jsonl")));
        for (std::string line; std::getline(in, line);) {
            json e = json::parse(line);
            if (e["event"] == name) found.push_back(e);
        }
        return found;
    }

    // What the rebirth popup shows after a rebirth (its rates and next threshold, the
    // text lines from `at` on), and the one event the rebirth sent.
    void expectRebirthShown(const json* at, const char* now, const char* next, const char* threshold, int level) {
        // Reads three outputs in a row, so the caller's script has to print the present rate, the
        // next rate and the threshold in this order, and `at` needs two more entries behind it.
        EXPECT_EQ(at[0]["text"], now);
        EXPECT_EQ(at[1]["text"], next);
        EXPECT_EQ(at[2]["text"], threshold);
        auto prestige = events("Prestige");
        // A fatal failure leaves this helper only and not the calling test, which is enough
        // because both callers use it as their last step.
        ASSERT_EQ(prestige.size(), 1u);
        EXPECT_EQ(prestige[0]["params"]["level"], level);
    }

    static std::string click(const char* panel, const std::string& button) {
        return "click " + std::string(panel) + button + "\n";
    }

    // The stage's boss is due and falls to the first swing.
    static duel::PlayerRecord bossDue(int diamonds = 45) {
        duel::PlayerRecord r;
        r.stage = "1,7,0," + std::to_string(diamonds) + ",1,0,0,true,true,true";
        // The third field is the strength of a slap, here far above any hit points the boss has in
        // these tests.
        r.atk = "1,50000,1000000000000";
        return r;
    }
    // The stage's boss is due and knocks the player out at its first slap.
    static duel::PlayerRecord bossWins(int diamonds) {
        duel::PlayerRecord r;
        r.stage = "1,7,0," + std::to_string(diamonds) + ",1,0,0,true,true,true";
        // The second field, the boss's hit points, is large enough that the player cannot win
        // first. The sixth is the strength of its slap, a million millions against the player's
        // 150000 hit points.
        r.boss = "0,660000000,900000,660000,1000000,1000000000000,true";
        return r;
    }
    // Opponents that never fall, so nothing happens on its own but the star.
    static duel::PlayerRecord quiet() {
        duel::PlayerRecord r;
        // The second and third fields are 60000000000 where an ordinary record has 60000 and
        // 110000, so slaps of 30000 do not wear the opponent down and no coins drop to disturb the
        // sums.
        r.enemy = "0,60000000000,60000000000,30000,2430";
        return r;
    }
};

// Dumped amounts are strings of digits. This suits the raw fields only: stoll stops at a point, so
// the HUD's "175.0" would come out as 175.
long long number(const json& j) { return std::stoll(j.get<std::string>()); }

// Adds pickups on the floor and in flight alike, because collected ones are still in the list
// while they fly.
long long pickupSum(const json& dump) {
    long long sum = 0;
    for (const json& p : dump["pickups"]) sum += number(p["coin"]);
    return sum;
}

// Takes the output of a log command, not of a dump, and looks for `part` as an exact piece of a
// line's text.
bool mentions(const json& log, const std::string& part) {
    for (const json& line : log["log"])
        if (line["text"].get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(LoopScriptTest, TheBossRewardPaysOnceOrThriceAndLeavesTheArena) {
    struct Case {
        const char* what;
        std::string choice;
        long long factor;
        int diamonds;
    };
    // The advertisement triples coins and diamonds alike: 2000000 becomes 6000000, and 5 diamonds
    // become 15. The six seconds of waiting let the advertisement end, since the reward depends on
    // its being watched to the end.
    const std::vector<Case> cases = {
        {"plain", click(kWin, "ExitBtn"), 1, 5},
        {"watched advertisement", "ads watch\n" + click(kWin, "Get_ADBtn") + "wait 6\n", 3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The middle dump comes just three frames after the choice, while the reward still lies
        // there as pickups. Pickups are collected on their own after a while, and a longer wait
        // would take them out of the sum.
        BinaryRun r = run(bossDue(), "wait 8\ndump\n" + c.choice + "frames 3\ndump\nframes 30\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        auto d = r.json();
        ASSERT_EQ(d[0]["popups"], json::array({"PopWin"}));
        EXPECT_EQ(d[0]["timeScale"], 0.0);
        EXPECT_EQ(d[0]["camera"], "pos_Camer_pop");
        const json& after = d[1];
        // The stage-1 boss pays its 1000000 times the map gain of 2.
        EXPECT_EQ(pickupSum(after), 2000000 * c.factor);
        EXPECT_EQ(after["diamonds"], 45 + c.diamonds);
        EXPECT_EQ(after["levelBoss"], 2);
        EXPECT_EQ(after["popups"], json::array());
        EXPECT_EQ(after["bossScene"], false);
        EXPECT_EQ(d[2]["camera"], "pos_Camer");
        EXPECT_EQ(after["loading"]["shown"], true);
        // Leaving the arena shows the loading panel without a caption, whereas entering it names
        // the round and the cup.
        EXPECT_EQ(after["loading"]["caption"], "");
    }
}

TEST_F(LoopScriptTest, TheDefeatPopupRevivesForDiamondsOrAnAdvertisementOrLeavesTheFight) {
    struct Case {
        const char* what;
        int diamonds;
        std::string choice;
        bool open;       // the popup is still open afterwards
        int diamondsAfter;
        const char* rest;  // the StageRest type, or none
    };
    // Nine and ten diamonds lie on either side of the price. With 9 the popup stays open and the
    // count is untouched; with 10 the revival is paid and 0 remain. An advertisement closed early
    // changes nothing, so the popup is open there too.
    const std::vector<Case> cases = {
        {"nine diamonds", 9, click(kDied, "GetByDiam"), true, 9, nullptr},
        {"ten diamonds", 10, click(kDied, "GetByDiam"), false, 0, "zuanshi"},
        {"watched advertisement", 3, "ads watch\n" + click(kDied, "Get_ADBtn") + "wait 6\n", false, 3, "AD"},
        {"advertisement closed early", 3, "ads skip\n" + click(kDied, "Get_ADBtn") + "wait 2\n", true, 3, nullptr},
        {"leaving", 3, click(kDied, "ExitBtn"), false, 3, "Exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryRun r = run(bossWins(c.diamonds),
                          "wait 6\ndump\n" + c.choice + "frames 3\ndump\ntree UIRoot/Panel/Top/title/BossBtn\n");
        ASSERT_EQ(r.status, 0) << r.err;
        auto d = r.json();
        ASSERT_EQ(d[0]["popups"], json::array({"PopDied"}));
        const json& after = d[1];
        EXPECT_EQ(after["diamonds"], c.diamondsAfter);
        EXPECT_EQ(after["levelBoss"], 1);
        if (c.open) {
            EXPECT_EQ(after["popups"], json::array({"PopDied"}));
            EXPECT_EQ(after["timeScale"], 0.0) << "the clock stays stopped";
            EXPECT_TRUE(events("StageRest").empty());
            // Has to come before the checks below: `rest` is null in the cases that keep the popup
            // open, and building a std::string from a null pointer is undefined.
            continue;
        }
        EXPECT_EQ(after["popups"], json::array());
        // Leaving the fight restores the full 150000 hit points just as the two ways of reviving
        // do.
        EXPECT_EQ(after["curHp"], "150000");
        auto rest = events("StageRest");
        ASSERT_EQ(rest.size(), 1u);
        EXPECT_EQ(rest[0]["params"]["type"], c.rest);
        EXPECT_EQ(rest[0]["params"]["stage"], 1);
        // The three endings share the checks above and part here: an exit drops back to an
        // ordinary opponent, while a revival keeps the boss.
        const bool left = std::string(c.rest) == "Exit";
        if (left) {
            EXPECT_EQ(d[2]["active"], true) << "the boss button is shown";
            EXPECT_EQ(after["bossScene"], false);
            EXPECT_EQ(after["enemy"]["isBoss"], false);
        } else {
            EXPECT_NE(after["player"], "hurt") << "the fight goes on";
            EXPECT_EQ(after["enemy"]["isBoss"], true);
        }
    }
}

TEST_F(LoopScriptTest, TheLevelRewardIsPlainOrTripledAndAlwaysOneLevel) {
    struct Case {
        const char* what;
        std::string choice;
        long long factor;
        bool interstitial;
    };
    // Closing the advertisement early does not cost the level. It falls back to the plain reward,
    // with a factor of 1 and an interstitial, as if LoseBtn had been pressed.
    const std::vector<Case> cases = {
        {"plain", click(kLevelUp, "LoseBtn"), 1, true},
        {"watched advertisement", "ads watch\n" + click(kLevelUp, "Get_ADBtn") + "wait 6\n", 3, false},
        {"advertisement closed early", "ads skip\n" + click(kLevelUp, "Get_ADBtn") + "wait 2\n", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        duel::PlayerRecord rec = quiet();
        // The coins start at 0 and the seventh field holds the 500000 waiting for the level-up, so
        // the coins afterwards are the reward alone: 500000, or 1500000 when tripled.
        rec.stage = "1,0,0,45,1,3,500000,true,true,true";
        // The log is printed once before the choice as well, which puts the dump at d[1] and the
        // log searched for the interstitial at d[2].
        BinaryRun r = run(rec, "frames 60\nclick UIRoot/Panel/Top/LevelUp_Btn\nframes 3\nlog\n" + c.choice +
                                   "frames 3\ndump\nlog\n");
        ASSERT_EQ(r.status, 0) << r.err;
        auto d = r.json();
        const json& after = d[1];
        EXPECT_EQ(number(after["coins"]), 500000 * c.factor);
        EXPECT_EQ(after["level"], 2);
        EXPECT_EQ(after["levelUpCoins"], "0");
        EXPECT_EQ(after["popups"], json::array());
        EXPECT_EQ(mentions(d[2], "Interstitial"), c.interstitial);
        auto ups = events("LevelUp");
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(ups[0]["params"]["Level"], 2);
        EXPECT_EQ(ups[0]["params"]["WatchAD"], c.factor == 3 ? "True" : "False");
    }
}

TEST_F(LoopScriptTest, TheStarComesAfterSeventySecondsOfGameTimeAndGoesTwentySecondsLater) {
    // Game time runs to 69.8 and 70.2 around the star's arrival, then to 89.6 and 90.2 around its
    // leaving. In between, wait is used and not waitgame, because game time stands still while the
    // popup is open.
    BinaryRun r = run(quiet(), "waitgame 69.8\ndump\nwaitgame 0.4\ndump\n"
                               "popup PopSetting open\nwait 30\ndump\npopup PopSetting close\n"
                               "waitgame 19.4\ndump\nwaitgame 0.6\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.json();
    EXPECT_EQ(d[0]["star"]["shown"], false);
    EXPECT_EQ(d[1]["star"]["shown"], true);
    // Compares the whole star object with its timer, so thirty seconds behind the popup may not
    // move the timer at all.
    EXPECT_EQ(d[2]["star"], d[1]["star"]) << "a popup holds both clocks";
    EXPECT_EQ(d[3]["star"]["shown"], true);
    EXPECT_EQ(d[4]["star"]["shown"], false);
    EXPECT_EQ(d[4]["star"]["timer"].get<double>(), 0.0);
    auto ignored = events("PreminusNotClick");
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0]["params"]["stage"], 1);
}

TEST_F(LoopScriptTest, TheFirstOfferAfterTheTutorialIsTheDiamondGiftOnce) {
    // 71 seconds is after the star's arrival at 70 and well inside the twenty it stays. The text
    // is used twice, since the wait for the next star begins afresh once the first has been taken.
    const std::string tapStar = "waitgame 71\ntapobj Root/PremiumsRoot/star\nframes 2\ndump\n";
    BinaryRun r = run(quiet(), tapStar + "click UIRoot/PopRoot/PopPremiums/Bg/LoseBtn\nframes 2\ndump\n" + tapStar,
                      "always", "16,0,false,true,true");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.json();
    EXPECT_EQ(d[0]["offer"], "Diamond");
    EXPECT_EQ(d[1]["diamonds"], 45 + 5) << "declined, the gift is five";
    EXPECT_EQ(d[1]["offer"], nullptr);
    // Not left to chance, as an offer does not repeat the kind before it. A null would pass this
    // check as well, so the next line makes sure that a second offer did open.
    EXPECT_NE(d[2]["offer"], "Diamond");
    EXPECT_NE(d[2]["offer"], nullptr);
}

TEST_F(LoopScriptTest, RebirthIsLockedBelowItsLevelAndAfterAWatchedAdvertisementStartsOver) {
    const std::string tree = "tree UIRoot/PopRoot/PopRebirth/BG\n";
    const std::string open = "click UIRoot/Panel/Top/RebirthBtn\nframes 2\n";
    duel::PlayerRecord low = quiet();
    BinaryRun locked = run(low, "frames 30\n" + open + tree);
    ASSERT_EQ(locked.status, 0) << locked.err;
    // The tree is searched as raw text and not parsed, so these matches need the name directly
    // before the active flag, with no spaces between.
    const std::string shown = locked.out;
    EXPECT_NE(shown.find(R"({"name":"Get_ADBtn","active":false)"), std::string::npos) << shown;
    EXPECT_NE(shown.find(R"({"name":"LockedBtn","active":true)"), std::string::npos) << shown;
    EXPECT_NE(shown.find(R"("text":"15 LEVEL")"), std::string::npos);

    duel::PlayerRecord high = quiet();
    // Level 15, in the fifth field, just meets the first threshold. Stage 7 in Tokyo, the large
    // sum of coins and the ninth attack level give the rebirth something to reset.
    high.stage = "7,2,99000000,45,15,0,0,true,true,true";
    high.atk = "9,50000,30000";
    BinaryRun done = run(high, "frames 30\ndump\nads watch\n" + open + click(kRebirth, "Get_ADBtn") +
                                   "wait 6\ndump\nwait 4\n" + open + "text " + kRebirth + "Rebirth/now\ntext " + kRebirth +
                                   "Rebirth/next\ntext " + kRebirth + "LockedBtn/Text\n");
    ASSERT_EQ(done.status, 0) << done.err;
    auto d = done.json();
    EXPECT_EQ(d[0]["city"], "Tokyo");
    const json& after = d[1];
    EXPECT_EQ(after["rebirthCount"], 1);
    EXPECT_EQ(after["level"], 1);
    EXPECT_EQ(after["levelBoss"], 1);
    EXPECT_EQ(after["coins"], "0");
    EXPECT_EQ(after["diamonds"], 45);
    EXPECT_EQ(after["city"], "New York");
    EXPECT_EQ(after["mapIndex"], 0);
    // Each rebirth doubles the rate, so after the first it is 200% with 400% to follow, and the
    // threshold moves from level 15 to 25. The event carries 15, the level at which the rebirth
    // was made and not the one it leads to.
    expectRebirthShown(&d[2], "200%", "400%", "25 LEVEL", 15);
}

// Thousands of random taps over the screen (so on whatever button is there),
// advertisement outcomes and focus and pause changes: the clock is stopped
// whenever a popup is open, unless one above it was closed, and the camera
// rests on the popup anchor only while a popup is open.
TEST_F(LoopScriptTest, ARandomRunKeepsTheClockAndTheCameraInStepWithThePopups) {
    for (unsigned seed : {11u, 29u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The engine yields the same numbers for a seed everywhere, but how the distribution maps
        // them is left to the standard library, so a failing run repeats with the same library and
        // may differ with another.
        std::mt19937 gen(seed);
        auto pick = [&gen](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
        const char* policies[] = {"watch", "skip", "nofill", "fail", "always"};
        const char* app[] = {"blur", "focus", "pause", "resume"};
        std::string text;
        for (int i = 0; i < 1500; ++i) {
            // Of the twenty values 14 give a tap, 2 a new advertisement policy, 1 a focus or pause
            // change and 3 a stretch of up to 240 frames: 70, 10, 5 and 15 percent of the steps.
            const int kind = pick(20);
            if (kind < 14)
                text += "tapat " + std::to_string(pick(750)) + " " + std::to_string(pick(1334)) + "\n";
            else if (kind < 16)
                text += "ads " + std::string(policies[pick(5)]) + "\n";
            else if (kind < 17)
                text += "app " + std::string(app[pick(4)]) + "\n";
            else
                text += "frames " + std::to_string(1 + pick(240)) + "\n";
            text += "dump\n";
        }
        duel::PlayerRecord r = bossDue(30);
        // Gives the random taps much to reach: two kills short of the boss, coins to spend, level
        // 16 past the first rebirth threshold of 15, and a level reward waiting. The strength from
        // bossDue is kept, so opponents fall fast.
        r.stage = "1,5,90000000,30,16,3,500000,true,true,true";
        BinaryRun out = run(r, text, "flaky");
        ASSERT_EQ(out.status, 0) << out.err;
        size_t previous = 0;
        bool closedAbove = false;  // a popup was closed over the ones still open
        int checked = 0, withPopup = 0;
        for (const json& j : out.json()) {
            // Outputs without popups are not dumps. The count of 1500 below makes sure that this
            // line has dropped no dump.
            if (!j.contains("popups")) continue;
            const size_t open = j["popups"].size();
            // With counts of 0, 1, 2 and 1 the clock must stand at the first 1 and at the 2, but
            // may run at the last 1, where the upper popup has closed. A newly opened popup or an
            // empty stack ends that exception.
            if (open > previous || open == 0) closedAbove = false;
            if (open < previous && open > 0) closedAbove = true;
            previous = open;
            ++checked;
            if (open > 0) ++withPopup;
            if (open > 0 && !closedAbove) {
                ASSERT_EQ(j["timeScale"], 0.0) << "frame " << j["frame"] << " " << j["popups"];
            }
            // Checked in this direction only: after an upper popup closes, the camera is back at
            // the game although another popup is still open.
            if (open == 0) {
                ASSERT_NE(j["camera"], "pos_Camer_pop") << "frame " << j["frame"];
            }
        }
        EXPECT_EQ(checked, 1500);
        EXPECT_GT(withPopup, 100) << "the taps reach the popups";
    }
}

namespace {

constexpr const char* kOffer = "UIRoot/PopRoot/PopPremiums/Bg/";

// Taps the star each time it is shown, looks at the offer, then does `choice` with it.
// The next advertisement loads only once the popup asks for one: a second lets it.
std::string offerDraw(const std::string& choice, const std::string& ads = "always") {
    // Prints two dumps a draw, one with the offer open and one after the choice. `choice` must end
    // with a line break, as the last dump is appended directly to it. 70.5 seconds is just past
    // the star's arrival.
    return "ads " + ads + "\nwaitgame 70.5\ntapobj Root/PremiumsRoot/star\nwait 1\ndump\n" + choice + "dump\n";
}

}  // namespace

TEST_F(LoopScriptTest, TwoOffersInARowNeverShareAKindOverManyDrawsAndTheDiamondGiftStaysRare) {
    constexpr int kDraws = 100;
    std::string text;
    for (int i = 0; i < kDraws; ++i) text += offerDraw(click(kOffer, "LoseBtn") + "frames 2\n");
    // The first offer after the tutorial is the diamond gift, forced: it counts as the last kind too.
    BinaryRun r = run(quiet(), text, "always", "16,0,false,true,true");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> kinds;
    // The dump after a choice has no offer any more, so skipping nulls leaves one kind for each
    // draw.
    for (const json& d : r.json())
        if (!d["offer"].is_null()) kinds.push_back(d["offer"].get<std::string>());
    ASSERT_EQ(kinds.size(), static_cast<size_t>(kDraws)) << "every star was tapped and opened an offer";
    EXPECT_EQ(kinds[0], "Diamond");
    std::map<std::string, int> seen;
    for (size_t i = 0; i < kinds.size(); ++i) {
        ++seen[kinds[i]];
        if (i > 0) {
            EXPECT_NE(kinds[i], kinds[i - 1]) << "draws " << i - 1 << " and " << i;
        }
    }
    EXPECT_EQ(seen.size(), 5u) << "every kind comes up";
    // After any other kind the gift has 8 chances in 77; with equal weights it would have one in four.
    const double diamondShare = (seen["Diamond"] - 1) / static_cast<double>(kDraws - 1);
    // The forced first gift is taken out of both counts above. As the gift cannot follow itself,
    // its long-run share p is (1 - p) * 8/77, which gives 8/85 or about 0.094. Equal weights would
    // give (1 - p) / 4, which is 0.2, the upper bound here.
    EXPECT_GT(diamondShare, 0.03);
    EXPECT_LT(diamondShare, 0.2);
}

TEST_F(LoopScriptTest, EachOfferKindGrantsItsRewardWhenWatchedDeclinedOrClosedEarly) {
    // The order has to match `choices` below, because i % 3 serves both as the index there and as
    // the value cast to Choice.
    enum Choice { Watched, Declined, ClosedEarly };
    // Each pair holds the commands for the popup and the advertisement policy set before that
    // draw. The policy makes no difference to a declined offer.
    const std::pair<std::string, std::string> choices[] = {
        {click(kOffer, "Get_ADBtn") + "wait 6\n", "watch"},
        {click(kOffer, "LoseBtn") + "frames 2\n", "always"},
        {click(kOffer, "Get_ADBtn") + "wait 2\n", "skip"},
    };
    // The popup's coin figure: half the stage-1 boss's 2000000.
    constexpr long long kFigure = 1000000;
    struct Grant {
        long long coins;
        int diamonds;
        const char* skill;  // the boost that starts, or none
        double seconds;     // its length
    };
    // Declining and closing early are worth the same: the plain coin figure, 5 diamonds, or
    // nothing for a boost. Watching turns 1000000 coins into 3000000 and 5 diamonds into 25.
    auto grantOf = [&](const std::string& kind, Choice c) -> Grant {
        const bool paid = c == Watched;
        if (kind == "coin") return {paid ? 3 * kFigure : kFigure, 0, nullptr, 0};
        if (kind == "Diamond") return {0, paid ? 25 : 5, nullptr, 0};
        if (!paid) return {0, 0, nullptr, 0};
        if (kind == "doubleSpeed") return {0, 0, "tripleSpeed", 360};
        // The kind is spelled doubleRevnue, as the game prints it. A kind not named in this
        // function is taken for the attack boost.
        return {0, 0, kind == "doubleRevnue" ? "tripleCoin" : "tripleATK", 120};
    };
    constexpr int kDraws = 90;
    std::string text;
    // Choices take turns while kinds are drawn by chance, so 90 draws give thirty tries for each
    // choice to meet all five kinds.
    for (int i = 0; i < kDraws; ++i) text += offerDraw(choices[i % 3].first, choices[i % 3].second);
    BinaryRun r = run(quiet(), text);
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.json();
    // With two dumps a draw, draw i is found at 2 * i and 2 * i + 1; a missing one would shift all
    // pairs after it.
    ASSERT_EQ(d.size(), 2u * kDraws);
    std::set<std::pair<std::string, int>> covered;
    for (int i = 0; i < kDraws; ++i) {
        const json &before = d[2 * i], &after = d[2 * i + 1];
        ASSERT_FALSE(before["offer"].is_null()) << "draw " << i << ": no offer opened";
        const std::string kind = before["offer"];
        const Choice c = static_cast<Choice>(i % 3);
        SCOPED_TRACE("draw " + std::to_string(i) + ": " + kind + ", choice " + std::to_string(c));
        covered.insert({kind, c});
        const Grant g = grantOf(kind, c);
        EXPECT_EQ(after["popups"], json::array());
        EXPECT_EQ(number(after["coins"]) - number(before["coins"]), g.coins);
        EXPECT_EQ(after["diamonds"].get<int>() - before["diamonds"].get<int>(), g.diamonds);
        for (const char* skill : {"tripleSpeed", "tripleCoin", "tripleATK"}) {
            const double was = before["skills"][skill], now = after["skills"][skill];
            // Demands about the plain length even if the same boost was still running, so a new
            // grant must not add to the time left.
            if (g.skill && std::string(g.skill) == skill) {
                // The clock ran a moment (three times as fast for the speed) since the grant.
                EXPECT_NEAR(now, g.seconds, 3.5) << skill;
            } else {
                // An earlier draw's boost may still be running here, so its time may shrink or
                // stay but not grow.
                EXPECT_LE(now, was) << skill << " was not granted";
            }
        }
        if (g.skill && std::string(g.skill) == "tripleSpeed") {
            EXPECT_EQ(after["timeScale"], 3.0);
        }
    }
    // Five kinds times three choices make 15 pairs. Without this count, a kind that never came up
    // would go untested unnoticed.
    EXPECT_EQ(covered.size(), 15u) << "the run met every kind with every choice";
}

TEST_F(LoopScriptTest, ARebirthWithPickupsWaitingAndFlyingPaysNoneOfThemAndResetsTheRecord) {
    duel::PlayerRecord r;
    r.stage = "1,0,0,45,15,0,0,true,true,true";
    r.atk = "9,50000,3000000";  // every opponent falls to one slap
    // The stop at 5.25 seconds is picked so that some pickups lie on the floor while others are in
    // the air; the two assertions on `waiting` and `flying` hold it to that.
    std::string text = "ads watch\nwaitgame 5.25\ndump\nclick UIRoot/Panel/Top/RebirthBtn\n" +
                       click(kRebirth, "Get_ADBtn") + "wait 6\ndump\n";
    // Long enough for every flight to land and every pickup left to be collected on its own.
    for (int i = 0; i < 10; ++i) text += "waitgame 0.5\ndump\n";
    BinaryRun out = run(r, text + "record Player\n");
    ASSERT_EQ(out.status, 0) << out.err;
    auto d = out.json();
    int waiting = 0, flying = 0;
    // The conditional yields the counter itself, so the increment goes to either `flying` or
    // `waiting`.
    for (const json& p : d[0]["pickups"]) ++(p["collected"] ? flying : waiting);
    // These are preconditions, not results: without both sorts of pickup the checks below would
    // prove nothing. A change in fight timing calls for another moment of rebirth, not for lower
    // limits.
    ASSERT_GE(waiting, 10) << "the run no longer has pickups on the floor at the rebirth";
    ASSERT_GE(flying, 3) << "the run no longer has pickups in flight at the rebirth";
    ASSERT_EQ(d[1]["rebirthCount"], 1);
    EXPECT_EQ(d[1]["pickups"], json::array());
    // Begins with the dump taken after the rebirth and stops short of the last output, which is a
    // record and has no coins.
    for (size_t i = 1; i + 1 < d.size(); ++i) EXPECT_EQ(d[i]["coins"], "0") << "at " << d[i]["gameTime"];
    // Everything of the run starts over but the diamonds and the settings; the opponents'
    // coins (the fourth field) and the boss's (the fifth) are doubled.
    EXPECT_EQ(d.back()["memory"], "1,0,0,45,1,0,0,True,True,True|1,100000,150000|1,50000,30000|1,75000,0.01|"
                                  "1,100000,1.5|0,60000,110000,60000,2430|0,660000,900000,330000,2000000,2000,True|1");
}

TEST_F(LoopScriptTest, TheSecondRebirthQuadruplesTheCoinsRaisesTheThresholdAndKeepsFansSkinsAndDiamonds) {
    // A fan won and a skin bought through their popups, kept by the quit's save.
    duel::PlayerRecord buyer = quiet();
    buyer.stage = "1,0,600000,30,1,0,0,true,true,true";
    // Only the fan and the skin matter from this run. The next run() puts another Player record in
    // place, so the coins and diamonds left over here do not carry on.
    BinaryRun bought = run(buyer, "frames 2\nclick UIRoot/Panel/Top/fansBtn\nclick UIRoot/PopRoot/PopFans/BG/UnlockBtn\n"
                                  "click UIRoot/PopRoot/PopFans/BG/Back\npopup PopSkin open\n"
                                  "click \"UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/1/LockBtn\"\n"
                                  "popup PopSkin close\napp quit\n");
    ASSERT_EQ(bought.status, 0) << bought.err;

    duel::PlayerRecord once = quiet();
    // Level 25 meets the threshold shown after a first rebirth. 77 diamonds differ from the 45 of
    // a new player, so a reset to that value would be noticed.
    once.stage = "3,2,99000000,77,25,0,0,true,true,true";
    once.enemy = "0,60000,110000,60000,2430";  // the opponents' coins as the first rebirth left them
    once.rebirth = "1";
    const std::string open = "click UIRoot/Panel/Top/RebirthBtn\nwait 1\n";
    const std::string look = "dump\nrecord Fans\nrecord Skin\n";
    BinaryRun out = run(once, "frames 30\n" + look + "ads watch\n" + open + click(kRebirth, "Get_ADBtn") + "wait 6\n" +
                                  look + "record Player\nwait 2\n" + open + "text " + kRebirth + "Rebirth/now\ntext " +
                                  kRebirth + "Rebirth/next\ntext " + kRebirth + "LockedBtn/Text\n");
    ASSERT_EQ(out.status, 0) << out.err;
    auto d = out.json();
    // The two looks take indices 0 to 2 and 3 to 5, the Player record 6, and the three texts 7 to
    // 9.
    ASSERT_EQ(d.size(), 10u);
    const json &before = d[0], &after = d[3];
    // If the purchases of the first run had failed, the comparisons below would merely match
    // untouched records, so the test stops here in that case.
    ASSERT_EQ(before["fans"]["lockedCount"], 1) << "the fan was not won";
    ASSERT_EQ(before["skin"]["current"], 1) << "the skin was not bought";
    EXPECT_EQ(after["rebirthCount"], 2);
    EXPECT_EQ(after["level"], 1);
    EXPECT_EQ(after["diamonds"], 77);
    EXPECT_EQ(after["fans"], before["fans"]);
    EXPECT_EQ(after["skin"], before["skin"]);
    EXPECT_EQ(d[4]["memory"], d[1]["memory"]) << "the Fans record";
    EXPECT_EQ(d[5]["memory"], d[2]["memory"]) << "the Skin record";
    EXPECT_EQ(after["city"], "New York");
    // Four times the first opponent's 30000 and the first boss's 1000000.
    const std::string player = d[6]["memory"];
    // Looks at the end of the record only: the opponents' coins go from the 60000 of the first
    // rebirth to 120000, the boss's stand at 4000000, and the count is 2.
    EXPECT_NE(player.find("|0,60000,110000,120000,2430|0,660000,900000,330000,4000000,2000,True|2"), std::string::npos)
        << player;
    // One more doubling, from 200% to 400% with 800% next, and ten levels more on the threshold.
    expectRebirthShown(&d[7], "400%", "800%", "35 LEVEL", 25);
}
