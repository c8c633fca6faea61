// The tutorial through the driver: a new player led from the first slap to the
// end, each step kept across a restart, and the offers' edge cases.
#include "tests/e2e/E2eFixture.h"
#include "tests/e2e/GuideScript.h"
#include "tests/game/DuelRecord.h"

#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr const char* kTop = "UIRoot/Panel/Top/";
constexpr const char* kFinished = "16,0,false,false,true";
// A boss reward claimed lowers the curtain; an offer waits until it has lifted.
constexpr const char* kCurtainLifts = "frames 90\n";

using guide::follow;
using guide::repeat;

std::string guideAt(int step) { return std::to_string(step) + ",0,true,true,true"; }

long long number(const json& j) { return std::stoll(j.get<std::string>()); }

bool mentions(const json& log, const std::string& text) {
    for (const json& line : log["log"])
        if (line["text"] == text) return true;
    return false;
}

long long pickupSum(const json& dump) {
    long long sum = 0;
    for (const json& p : dump["pickups"]) sum += number(p["coin"]);
    return sum;
}

// A player record with the stage group replaced (boss level, boss kills, coins,
// diamonds, level, kills, level reward, the three settings).
duel::PlayerRecord stage(const std::string& group, const std::string& atk = "1,50000,30000") {
    duel::PlayerRecord r;
    r.stage = group;
    r.atk = atk;
    return r;
}

// Slaps that fell every opponent at once.
constexpr const char* kStrong = "1,50000,1000000000000";

class GuideScriptTest : public E2eTest {
protected:
    std::string store() const { return path("store.db"); }
    void put(const std::string& key, const std::string& text) const {
        EXPECT_EQ(slap("prefs '" + store() + "' set " + key + " '" + text + "'").status, 0);
    }
    // One run on the test's store; a leg of the tutorial ends with "app quit", so the next run is a restart.
    // No advertisement covers what the pointers point at.
    std::vector<json> leg(const std::string& text) const {
        BinaryRun r = script(text, "--ads never --prefs '" + store() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        return r.json();
    }

    // The pointer `name` of a dump's guide field is shown and aimed at `target`.
    static void expectAimedAt(const json& dump, const std::string& name, const std::string& target) {
        const json& p = dump["guide"][name];
        ASSERT_TRUE(p.is_object()) << name << " is not shown: " << dump["guide"];
        EXPECT_EQ(p["at"], target);
    }
    // ... and its fingertip is inside the target's rect.
    static void expectOnWidget(const json& dump, const std::string& name, const std::string& target) {
        expectAimedAt(dump, name, target);
        const json& p = dump["guide"][name];
        if (!p.is_object() || !p["rect"].is_array()) return;
        const double x = p["tip"][0], y = p["tip"][1];
        const double rx = p["rect"][0], ry = p["rect"][1], rw = p["rect"][2], rh = p["rect"][3];
        EXPECT_TRUE(x >= rx && x <= rx + rw && y >= ry && y <= ry + rh)
            << name << " at " << p["tip"] << " is off " << target << " " << p["rect"];
    }
    static void expectNoPointer(const json& dump) {
        for (const char* name : {"point", "point_right", "point_premiums"})
            EXPECT_TRUE(dump["guide"][name].is_null()) << name << " still shows at step " << dump["guide"]["step"];
    }
    static bool active(const json& tree) { return tree["active"].get<bool>(); }
};

// Every step from an empty store to the end, each leg ending in a quit and the
// next one starting where the tutorial stood.
TEST_F(GuideScriptTest, ANewPlayerIsLedThroughEveryStepAndEachStepSurvivesARestart) {
    // Step 0: the hint counts the slaps down; a restart mid-way starts the count and the opponent afresh.
    auto d = leg("frames 2\ndump\ntree UIRoot/Panel/Bottom\ntree UIRoot/Panel/Top\n" +
                 repeat(follow("point", 20) + "dump\n", 4) + "app quit\n");
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[0]["guide"]["step"], 0);
    EXPECT_EQ(d[0]["guide"]["hint"], "Click x5");
    expectAimedAt(d[0], "point", "Root/Enemy");
    EXPECT_FALSE(active(d[1]));
    EXPECT_FALSE(active(d[2]));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d[3 + i]["guide"]["hint"], "Click x" + std::to_string(4 - i));

    // A pickup pays at the end of its one-second flight, so taps 70 frames apart are all paid for.
    d = leg("frames 2\ndump\n" + repeat(follow("point", 20), 4) + "tappointer point\nframes 1\ndump\n" +
            "wait 4\ndump\n" + repeat(follow("point", 70), 2) + "dump\nlog\napp quit\n");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["guide"]["hint"], "Click x5");
    // The fifth tap's slap is the knock-out; the step moves on only once the opponent is down.
    EXPECT_EQ(d[1]["guide"]["step"], 0);
    EXPECT_TRUE(mentions(d[4], "---clickCount:   5"));
    EXPECT_FALSE(mentions(d[4], "---clickCount:   6"));
    // Step 1: the knock-out dropped 100000 in ten coins; the pointer is on one a tap would take.
    EXPECT_EQ(d[2]["guide"]["step"], 1);
    EXPECT_EQ(d[2]["guide"]["hint"], "Click Coin");
    EXPECT_EQ(pickupSum(d[2]), 100000);
    EXPECT_EQ(d[2]["curKillCount"], 1);
    EXPECT_EQ(d[2]["guide"]["point"]["hit"], d[2]["guide"]["point"]["at"]);
    EXPECT_EQ(d[3]["guide"]["hint"], "Click x3");
    EXPECT_EQ(d[3]["coins"], "20000");

    // A restart at the coin step gives back what was left on the floor, and the count starts again.
    // Quick taps: the pointer leaves a coin that one flying off has come in front of.
    d = leg("frames 2\ndump\n" + repeat(follow("point", 10), 5) + "dump\ntree UIRoot/Panel/Top\nframes 65\ndump\n" +
            "app quit\n");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["guide"]["step"], 1);
    EXPECT_EQ(d[0]["guide"]["hint"], "Click Coin");
    EXPECT_EQ(pickupSum(d[0]), 80000);
    EXPECT_EQ(d[0]["guide"]["point"]["hit"], d[0]["guide"]["point"]["at"]);
    // Step 2: the fifth coin shows the HUD, the mask and the tutorial's own upgrade bar.
    EXPECT_EQ(d[1]["guide"]["step"], 2);
    EXPECT_TRUE(d[1]["guide"]["hint"].is_null());
    EXPECT_EQ(d[1]["guide"]["mask"], true);
    expectOnWidget(d[1], "point", "UIRoot/GuidePanel/Bottom/HP_Btn");
    EXPECT_TRUE(active(d[2]));
    // The coins not tapped collect themselves (with those of any opponent the coin taps slapped down).
    EXPECT_GE(number(d[3]["coins"]), 100000);

    // Step 2 after a restart: the tutorial bar buys the first HP level with the 100000, and the HUD's own
    // HP button shows it. Step 3: the duel runs; the third kill offers the level-up.
    d = leg("frames 2\ndump\n" + follow("point", 2) + "dump\ntext UIRoot/Panel/Bottom/HP_Btn/level\n"
            "record Player\nwait 40\ndump\napp quit\n");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["guide"]["step"], 2);
    expectOnWidget(d[0], "point", "UIRoot/GuidePanel/Bottom/HP_Btn");
    EXPECT_EQ(d[1]["guide"]["step"], 3);
    EXPECT_EQ(number(d[1]["coins"]), number(d[0]["coins"]) - 100000);
    EXPECT_EQ(d[1]["guide"]["mask"], false);
    expectNoPointer(d[1]);
    EXPECT_EQ(d[2]["text"], "LV 2");
    const std::string player = d[3]["memory"];
    EXPECT_EQ(player.substr(player.find('|') + 1, 2), "2,") << "the HP level: " << player;
    EXPECT_GE(d[4]["curKillCount"], 3);
    EXPECT_EQ(d[4]["timeScale"], 0.0);
    EXPECT_EQ(d[4]["guide"]["mask"], true);
    expectOnWidget(d[4], "point", "UIRoot/GuidePanel/LevelUp_Btn");

    // The offer is made again at start, the clock still stopped; its button opens the level-up popup
    // with the guide button only, which takes the tripled reward and opens the name popup.
    d = leg("frames 2\ndump\n" + follow("point", 2) + "dump\ntree UIRoot/PopRoot/PoplevelUp/Bg/LoseBtn\n" +
            follow("point", 2) + "dump\napp quit\n");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["timeScale"], 0.0);
    expectOnWidget(d[0], "point", "UIRoot/GuidePanel/LevelUp_Btn");
    EXPECT_EQ(d[1]["popups"], json::array({"PopLevelUp"}));
    expectOnWidget(d[1], "point", "UIRoot/PopRoot/PoplevelUp/Bg/GuideBtn");
    EXPECT_FALSE(active(d[2]));
    EXPECT_EQ(d[3]["guide"]["step"], 4);
    EXPECT_EQ(d[3]["level"], 2);
    EXPECT_EQ(d[3]["popups"], json::array({"PopName"}));

    // Step 4 after a restart: the name popup again; the name ends it and the bonus star comes.
    d = leg("frames 2\ndump\ntype UIRoot/PopRoot/PopName/Bg/InputField Bob\nframes 2\ndump\nrecord name\napp quit\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["popups"], json::array({"PopName"}));
    EXPECT_EQ(d[1]["guide"]["step"], 5);
    EXPECT_EQ(d[1]["popups"], json::array());
    EXPECT_EQ(d[2]["memory"], "Bob");
    expectAimedAt(d[1], "point_premiums", "Root/PremiumsRoot/star");
    EXPECT_EQ(d[1]["guide"]["point_premiums"]["hit"], "Root/PremiumsRoot/star");

    // Step 5 after a restart: the star again; its offer is granted by the guide button alone.
    d = leg("frames 2\ndump\n" + follow("point_premiums", 2) + "dump\n" + follow("point", 2) + "dump\napp quit\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["guide"]["point_premiums"]["hit"], "Root/PremiumsRoot/star");
    EXPECT_EQ(d[1]["popups"], json::array({"PopPremiums"}));
    EXPECT_TRUE(d[1]["guide"]["point_premiums"].is_null());
    expectOnWidget(d[1], "point", "UIRoot/PopRoot/PopPremiums/Bg/GuideBtn");
    EXPECT_EQ(d[2]["guide"]["step"], 6);
    EXPECT_EQ(d[2]["popups"], json::array());
    expectNoPointer(d[2]);

    // Step 6: nothing until a boss is beaten with more than 10 diamonds; then the fans button.
    put("Player", stage("1,7,0,45,2,0,0,true,true,true", kStrong).text());
    d = leg(std::string("frames 2\ndump\ntree ") + kTop +
            "fansBtn\nwait 8\n"
            "click UIRoot/PopRoot/PopWin/Bg/ExitBtn\n" +
            kCurtainLifts + "dump\napp quit\n");
    ASSERT_EQ(d.size(), 3u);
    expectNoPointer(d[0]);
    EXPECT_FALSE(active(d[1]));
    EXPECT_EQ(d[2]["levelBoss"], 2);
    EXPECT_EQ(d[2]["timeScale"], 0.0);
    expectOnWidget(d[2], "point_right", std::string(kTop) + "fansBtn");

    // The offer again at start; the fans button leads into the popup, the win-a-fan button moves the
    // pointer to the way out.
    d = leg("frames 2\ndump\n" + follow("point_right", 3) + "dump\n" + follow("point", 3) + "dump\n" +
            follow("point", 3) + "dump\napp quit\n");
    ASSERT_EQ(d.size(), 4u);
    expectOnWidget(d[0], "point_right", std::string(kTop) + "fansBtn");
    EXPECT_EQ(d[1]["guide"]["step"], 7);
    expectOnWidget(d[1], "point", "UIRoot/PopRoot/PopFans/BG/UnlockBtn");
    EXPECT_TRUE(d[1]["guide"]["point_right"].is_null());
    EXPECT_EQ(d[2]["guide"]["step"], 8);
    EXPECT_EQ(d[2]["fans"]["lockedCount"], 1);
    expectOnWidget(d[2], "point", "UIRoot/PopRoot/PopFans/BG/Back");
    EXPECT_EQ(d[3]["popups"], json::array());
    expectNoPointer(d[3]);

    // Step 8: the skin offer waits for 500000 coins, which the next kill's coins bring.
    put("Player", stage("2,0,490000,40,2,0,0,true,true,true", kStrong).text());
    d = leg("frames 2\ndump\nwait 20\ndump\n" + follow("point_right", 3) + "dump\n" + follow("point", 3) +
            "dump\n" + follow("point", 3) + "dump\napp quit\n");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["guide"]["step"], 8);
    expectNoPointer(d[0]);
    EXPECT_EQ(d[1]["timeScale"], 0.0);
    expectOnWidget(d[1], "point_right", std::string(kTop) + "skinBtn");
    EXPECT_EQ(d[2]["guide"]["step"], 9);
    EXPECT_EQ(d[2]["popups"], json::array({"PopSkin"}));
    EXPECT_EQ(d[2]["guide"]["point"]["at"].get<std::string>().find("UIRoot/PopRoot/PopSkin/BG/Scroll View"), 0u);
    expectOnWidget(d[2], "point", d[2]["guide"]["point"]["at"]);
    EXPECT_EQ(d[3]["guide"]["step"], 10);
    expectOnWidget(d[3], "point", "UIRoot/PopRoot/PopSkin/BG/Back");
    expectNoPointer(d[4]);

    // Step 10: the map is offered when a boss win makes the boss level 3, and that is step 11 at once.
    put("Player", stage("2,10,0,40,2,0,0,true,true,true", kStrong).text());
    d = leg(std::string("frames 2\ndump\nwait 8\nclick UIRoot/PopRoot/PopWin/Bg/ExitBtn\n") + kCurtainLifts + "dump\n" +
            follow("point_right", 3) + "dump\napp quit\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["guide"]["step"], 10);
    EXPECT_EQ(d[1]["guide"]["step"], 11);
    EXPECT_EQ(d[1]["levelBoss"], 3);
    expectOnWidget(d[1], "point_right", std::string(kTop) + "MapBtn");
    EXPECT_EQ(d[2]["guide"]["step"], 12);
    expectOnWidget(d[2], "point", "UIRoot/PopRoot/PopMap/BG/Back");

    // Step 12 after a restart: closing the map popup, opened from its HUD button, ends it.
    d = leg(std::string("frames 2\ndump\nclick ") + kTop + "MapBtn\nclick UIRoot/PopRoot/PopMap/BG/Back\n"
            "frames 2\ndump\napp quit\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["guide"]["step"], 12);
    EXPECT_EQ(d[1]["guide"]["step"], 13);
    expectNoPointer(d[1]);

    // Step 13: the rebirth is offered at the level-up past 14, which is step 14 at once.
    put("Player", stage("3,0,0,40,14,9,100000,true,true,true").text());
    d = leg(std::string("frames 2\ndump\ntree ") + kTop + "RebirthBtn\nclick " + kTop +
            "LevelUp_Btn\nclick UIRoot/PopRoot/PoplevelUp/Bg/LoseBtn\nframes 3\ndump\n" + follow("point_right", 3) +
            "dump\nclick UIRoot/PopRoot/PopRebirth/BG/Back\nframes 2\ndump\napp quit\n");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["guide"]["step"], 13);
    EXPECT_FALSE(active(d[1]));
    EXPECT_EQ(d[2]["level"], 15);
    EXPECT_EQ(d[2]["guide"]["step"], 14);
    expectOnWidget(d[2], "point_right", std::string(kTop) + "RebirthBtn");
    EXPECT_EQ(d[3]["guide"]["step"], 15);
    EXPECT_EQ(d[3]["popups"], json::array({"PopRebirth"}));
    expectOnWidget(d[3], "point", "UIRoot/PopRoot/PopRebirth/BG/GuidBtn");
    // Leaving the popup by its back button takes the main pointer with it, and the side one
    // leads back to the rebirth button.
    EXPECT_EQ(d[4]["popups"], json::array());
    EXPECT_EQ(d[4]["guide"]["step"], 15);
    EXPECT_TRUE(d[4]["guide"]["point"].is_null());
    expectOnWidget(d[4], "point_right", std::string(kTop) + "RebirthBtn");

    // Step 15 after a restart: the rebirth popup offers only its guide button, and its back button
    // works; the guide button rebirths at once and ends the tutorial.
    d = leg(std::string("frames 2\nclick ") + kTop + "RebirthBtn\nframes 2\ndump\n"
            "tree UIRoot/PopRoot/PopRebirth/BG/Get_ADBtn\nclick UIRoot/PopRoot/PopRebirth/BG/Back\nframes 2\ndump\n"
            "click " + kTop + "RebirthBtn\nclick UIRoot/PopRoot/PopRebirth/BG/GuidBtn\nframes 3\ndump\napp quit\n");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["popups"], json::array({"PopRebirth"}));
    EXPECT_FALSE(active(d[1]));
    EXPECT_EQ(d[2]["popups"], json::array());
    EXPECT_EQ(d[2]["guide"]["step"], 15);
    EXPECT_EQ(d[3]["guide"]["step"], 16);
    EXPECT_EQ(d[3]["rebirthCount"], 1);
    EXPECT_EQ(d[3]["level"], 1);
    expectNoPointer(d[3]);

    d = leg("frames 2\nrecord Guide\ndump\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["stored"].get<std::string>().substr(0, 3), "16,");
    EXPECT_EQ(d[1]["guide"]["step"], 16);
}

// The fans offer wants more than 10 diamonds and a boss level above 1, tested at start and after a boss win.
TEST_F(GuideScriptTest, TheFansOfferWantsMoreThanTenDiamondsOnceTheFirstBossIsBeaten) {
    struct Case {
        const char* what;
        std::string stage;
        std::string before;
        bool offered;
    };
    const std::string win = std::string("wait 8\nclick UIRoot/PopRoot/PopWin/Bg/ExitBtn\n") + kCurtainLifts;
    const std::vector<Case> cases = {
        {"10 diamonds after a boss win", "1,7,0,5,2,0,0,true,true,true", win, false},
        {"11 diamonds after a boss win", "1,7,0,6,2,0,0,true,true,true", win, true},
        {"11 diamonds before any boss win", "1,0,0,11,2,0,0,true,true,true", "frames 2\n", false},
        {"11 diamonds at start past the first boss", "2,0,0,11,2,0,0,true,true,true", "frames 2\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("Guide", guideAt(6));
        put("Player", stage(c.stage, kStrong).text());
        auto d = leg(c.before + "dump\ntree " + kTop + "fansBtn\n");
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0]["guide"]["step"], 6);
        EXPECT_EQ(active(d[1]), c.offered);
        if (c.offered) {
            EXPECT_EQ(d[0]["timeScale"], 0.0);
            expectOnWidget(d[0], "point_right", std::string(kTop) + "fansBtn");
        } else {
            EXPECT_EQ(d[0]["timeScale"], 1.0);
            expectNoPointer(d[0]);
        }
    }
}

// Once made, the skin offer is not made again in the same run, however the coins change; a restart makes it anew.
TEST_F(GuideScriptTest, TheSkinOfferIsMadeOncePerRunAndAgainAfterARestart) {
    put("Guide", guideAt(8));
    put("Player", stage("2,0,600000,40,2,0,0,true,true,true", kStrong).text());
    const auto offers = [](const json& log) {
        int n = 0;
        for (const json& line : log["log"]) n += line["text"] == "1skin";
        return n;
    };
    auto d = leg("frames 2\ndump\npopup PopSetting open\nframes 2\npopup PopSetting close\nwait 20\ndump\nlog\n"
                 "app quit\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["timeScale"], 0.0);
    expectOnWidget(d[0], "point_right", std::string(kTop) + "skinBtn");
    EXPECT_GT(number(d[1]["coins"]), 600000) << "no coins came in after the offer";
    EXPECT_EQ(d[1]["timeScale"], 1.0);
    EXPECT_EQ(d[1]["guide"]["step"], 8);
    EXPECT_EQ(offers(d[2]), 1);

    d = leg("frames 2\ndump\nlog\n");
    ASSERT_EQ(d.size(), 2u);
    expectOnWidget(d[0], "point_right", std::string(kTop) + "skinBtn");
    EXPECT_EQ(offers(d[1]), 1);
}

// Coins that pass 500000 while a beaten boss's knock-out has the HUD hidden: the
// skin offer waits for the HUD and the curtain, then stops the clock with its button in reach.
TEST_F(GuideScriptTest, TheSkinOfferDueDuringABossKnockOutWaitsUntilItsButtonShows) {
    put("Guide", "8,0,true,false,true");
    put("Player", stage("1,6,495000,45,2,0,0,true,true,true", kStrong).text());
    auto d =
        leg("frames 360\ndump\ntree UIRoot/Panel/Top\nwait 6\ndump\n"
            "click UIRoot/PopRoot/PopWin/Bg/ExitBtn\nframes 2\ndump\n" +
            std::string(kCurtainLifts) + "dump\n" + follow("point_right", 3) + "dump\n");
    ASSERT_EQ(d.size(), 6u);
    EXPECT_GE(number(d[0]["coins"]), 500000);
    EXPECT_FALSE(active(d[1])) << "the knock-out shows the HUD";
    EXPECT_EQ(d[0]["timeScale"], 1.0);
    expectNoPointer(d[0]);
    EXPECT_EQ(d[2]["popups"], json::array({"PopWin"}));
    EXPECT_TRUE(d[3]["loading"]["shown"].get<bool>());
    EXPECT_EQ(d[3]["timeScale"], 1.0);
    EXPECT_FALSE(d[4]["loading"]["shown"].get<bool>());
    EXPECT_EQ(d[4]["timeScale"], 0.0);
    expectOnWidget(d[4], "point_right", std::string(kTop) + "skinBtn");
    EXPECT_EQ(d[5]["guide"]["step"], 9);
    EXPECT_EQ(d[5]["popups"], json::array({"PopSkin"}));
}

// Only the close at step 12 moves the tutorial on.
TEST_F(GuideScriptTest, ClosingTheMapPopupMovesOnlyStepTwelveOn) {
    struct Case {
        std::string guide;
        int after;
    };
    const std::vector<Case> cases = {{guideAt(12), 13}, {guideAt(13), 13}, {guideAt(14), 14}, {kFinished, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        put("Guide", c.guide);
        put("Player", stage("3,0,0,40,2,0,0,true,true,true").text());
        auto d = leg(std::string("frames 2\nclick ") + kTop + "MapBtn\nclick UIRoot/PopRoot/PopMap/BG/Back\n"
                     "frames 2\ndump\n");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]["guide"]["step"], c.after);
        EXPECT_TRUE(d[0]["guide"]["point"].is_null());
    }
}

// Past the last step every screen is the normal one and nothing the player does moves the step or shows a pointer.
TEST_F(GuideScriptTest, AfterTheLastStepNoTutorialHandlerActs) {
    put("Guide", kFinished);
    put("Player", stage("3,0,900000,45,15,10,100000,true,true,true", kStrong).text());
    const std::string pop = "UIRoot/PopRoot/";
    auto d = leg(std::string("frames 2\ndump\n") +                                                     //
                 "tree " + kTop + "fansBtn\ntree " + kTop + "skinBtn\ntree " + kTop + "MapBtn\ntree " + kTop +
                 "RebirthBtn\n" +                                                                      //
                 "click " + kTop + "fansBtn\nclick " + pop + "PopFans/BG/UnlockBtn\nclick " + pop +
                 "PopFans/BG/Back\n" +                                                                 //
                 "click " + kTop + "skinBtn\nclick \"" + pop + "PopSkin/BG/Scroll View/Viewport/Content/1/LockBtn\"\n"
                 "click " + pop + "PopSkin/BG/Back\n" +                                                //
                 "click " + kTop + "MapBtn\nclick " + pop + "PopMap/BG/Back\n" +                       //
                 "click " + kTop + "RebirthBtn\ntree " + pop + "PopRebirth/BG\nclick " + pop +
                 "PopRebirth/BG/Back\nframes 2\ndump\n" +                                              //
                 "click " + kTop + "LevelUp_Btn\ntree " + pop + "PoplevelUp/Bg\ndump\n");
    ASSERT_EQ(d.size(), 9u);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(active(d[i])) << d[i]["name"];
    const auto child = [](const json& tree, const std::string& name) {
        for (const json& c : tree["children"])
            if (c["name"] == name) return c["active"].get<bool>();
        ADD_FAILURE() << "no " << name;
        return false;
    };
    EXPECT_FALSE(child(d[5], "GuidBtn"));
    EXPECT_TRUE(child(d[5], "Get_ADBtn"));
    EXPECT_EQ(d[6]["popups"], json::array()) << "the rebirth popup's back button did not close it";
    EXPECT_EQ(d[6]["fans"]["lockedCount"], 1);
    EXPECT_EQ(d[6]["skin"]["current"], 1);
    EXPECT_FALSE(child(d[7], "GuideBtn"));
    EXPECT_TRUE(child(d[7], "LoseBtn"));
    for (int i : {0, 6, 8}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i]["guide"]["step"], 16);
        EXPECT_EQ(d[i]["guide"]["hint"], nullptr);
        EXPECT_EQ(d[i]["guide"]["mask"], false);
        expectNoPointer(d[i]);
    }
}

// At start the offers of steps 3, 10 and 13 are tested again, each only when it is due.
TEST_F(GuideScriptTest, AtStartEachOfferDueIsMadeAgain) {
    struct Case {
        const char* what;
        std::string guide;
        std::string stage;
        int step;             // after start
        const char* pointer;  // null: nothing offered
        std::string target;
        double timeScale;
    };
    const std::string lv = std::string(kTop);
    const std::vector<Case> cases = {
        {"level-up, 8 kills counted", "3,8,true,true,true", "1,0,0,45,2,8,50000,true,true,true", 3, "point",
         "UIRoot/GuidePanel/LevelUp_Btn", 0},
        {"level-up, 2 kills counted", "3,2,true,true,true", "1,0,0,45,2,2,50000,true,true,true", 3, nullptr, "", 1},
        {"map at boss level 3", guideAt(10), "3,0,0,45,2,0,0,true,true,true", 11, "point_right", lv + "MapBtn", 1},
        {"map at boss level 2", guideAt(10), "2,0,0,45,2,0,0,true,true,true", 10, nullptr, "", 1},
        {"rebirth at level 15", guideAt(13), "3,0,0,45,15,0,0,true,true,true", 14, "point_right", lv + "RebirthBtn",
         1},
        {"rebirth at level 14", guideAt(13), "3,0,0,45,14,0,0,true,true,true", 13, nullptr, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("Guide", c.guide);
        put("Player", stage(c.stage).text());
        auto d = leg("frames 2\ndump\n");
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0]["guide"]["step"], c.step);
        EXPECT_EQ(d[0]["timeScale"], c.timeScale);
        if (c.pointer) expectOnWidget(d[0], c.pointer, c.target);
        else expectNoPointer(d[0]);
    }
}

}  // namespace
