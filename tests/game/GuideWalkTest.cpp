// The tutorial walked in-process by a player who follows the pointers: a stopped
// clock always leaves something to press that starts it again, whatever covers
// the HUD when an offer comes due, and a restart at any step leaves the way on shown.
#include "tests/game/DuelRecord.h"
#include "tests/game/GuideWalker.h"
#include "game/core/GuideSteps.h"
#include "game/core/MgrMsg.h"
#include "game/data/BigInt.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/ui/MainUI.h"
#include "game/ui/PopSetting.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using guide::Walker;
using Records = std::map<std::string, std::string>;

constexpr long long kMinute = 60 * 60;
// Slaps that fell every opponent, a boss too, at once.
constexpr const char* kStrong = "1,50000,1000000000000";

std::string guideAt(int step) { return std::to_string(step) + ",0,true,true,true"; }

Records recordsAt(int step, const std::string& stage) {
    duel::PlayerRecord r;
    r.stage = stage;
    r.atk = kStrong;
    return {{"Player", r.text()}, {"Guide", guideAt(step)}};
}

PlayerData& data() { return PlayerData::instance(); }

StateName playerState() {
    const CtrPlayerNew* p = GameCtr::instance()->player.get();
    return p ? p->curStateName() : StateName::idel;
}

// An offer of the tutorial: where it starts, what makes it due, and the step that shows it taken.
struct Offer {
    const char* what;
    int step;
    std::string stage;  // not yet due at start
    std::function<void()> due;
    int taken;
};

std::vector<Offer> offers() {
    return {
        {"level-up", 3, "1,0,0,45,2,2,50000,true,true,true",
         [] {
             data().killCount_Guide = 3;
             MgrMsg::KillCounted.raise();
         },
         4},
        {"fans", 6, "2,0,0,5,2,0,0,true,true,true",
         [] {
             PlayerManager::instance().ChangeMoney_Diamond(10, true);
             CtrGuide::Up()->Fans();
         },
         7},
        {"skin", 8, "2,0,495000,40,2,0,0,true,true,true",
         [] { PlayerManager::instance().ChangeMoney(BigInt("10000"), true); }, 9},
        {"map", 10, "2,0,0,40,2,0,0,true,true,true",
         [] {
             data().level_boss = 3;
             CtrGuide::Up()->Map();
         },
         12},
        {"rebirth", 13, "3,0,0,40,14,0,0,true,true,true",
         [] {
             data().level = 15;
             MgrMsg::PlayerLevelUp.raise();
         },
         15},
    };
}

// What covers the HUD when the offer comes due.
struct Cover {
    const char* what;
    std::function<bool(Walker&)> raise;  // false when the cover never came
};

bool hudShown() {
    const eng::GameObject* top = eng::Engine::current().find("UIRoot/Panel/Top");
    return top && top->activeInHierarchy();
}

// The HUD's boss button, as a player presses it.
bool enterBoss() {
    MainUI::instance()->OnBossBtnClick();
    return true;
}

std::vector<Cover> covers() {
    return {
        {"nothing", [](Walker&) { return true; }},
        {"a popup",
         [](Walker&) {
             MgrUI::instance()->showPopup<PopSetting>(true);
             return true;
         }},
        {"the loading curtain",
         [](Walker&) {
             MgrUI::instance()->ShowLoading("");
             return true;
         }},
        {"a popup opened under the curtain",
         [](Walker&) {
             MgrUI::instance()->ShowLoading("");
             MgrUI::instance()->showPopup<PopSetting>(true);
             return true;
         }},
        {"a boss entry", [](Walker&) { return enterBoss(); }},
        {"the knock-out sweep",
         [](Walker& w) {
             enterBoss();
             return w.playUntil([] { return playerState() == StateName::KO && !hudShown(); }, kMinute);
         }},
        {"a beaten boss's flight",
         [](Walker& w) {
             enterBoss();
             return w.playUntil([] { return playerState() == StateName::Win && !hudShown(); }, kMinute);
         }},
    };
}

TEST(GuideWalkTest, AnOfferThatComesDueUnderACoveredHudIsMadeOnceItCanBePressed) {
    for (const Offer& offer : offers())
        for (const Cover& cover : covers()) {
            SCOPED_TRACE(std::string(offer.what) + " offer under " + cover.what);
            Walker w(recordsAt(offer.step, offer.stage));
            ASSERT_TRUE(w.booted());
            ASSERT_EQ(w.step(), offer.step);
            ASSERT_TRUE(cover.raise(w)) << w.screen();
            offer.due();
            EXPECT_TRUE(w.playUntil([&] { return w.step() >= offer.taken; }, 2 * kMinute)) << w.screen();
            EXPECT_EQ(w.stall(), "");
        }
}

// Each step quit with something on screen, then started again: the next start
// points the way on, and following it leads to the end of the tutorial.
TEST(GuideWalkTest, ARestartAtAnyStepWithAnythingOnScreenStillLeadsToTheEnd) {
    struct Case {
        int step;
        std::string stage;
        const char* popup;  // open at the quit, by its HUD button; null: none
        bool bossFight;
    };
    const std::string late = "3,0,600000,40,15,0,0,true,true,true";
    const std::vector<Case> cases = {
        {6, "2,0,0,45,2,0,0,true,true,true", nullptr, false},
        {7, late, "fansBtn", false},
        {7, late, nullptr, true},
        {8, late, nullptr, false},
        {9, late, "skinBtn", false},
        {9, late, nullptr, true},
        {9, "6,0,600000,40,15,0,0,true,true,true", nullptr, false},  // the map step reached past boss level 5
        {10, late, nullptr, false},
        {11, late, nullptr, true},
        {12, late, "MapBtn", false},
        {12, late, nullptr, false},
        {13, late, nullptr, false},
        {14, late, nullptr, true},
        {15, late, "RebirthBtn", false},
        {15, late, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + (c.popup ? std::string(" with ") + c.popup : "") +
                     (c.bossFight ? " in a boss fight" : ""));
        Records at;
        {
            Walker first(recordsAt(c.step, c.stage));
            ASSERT_TRUE(first.booted());
            first.wait(2);
            if (c.popup) {
                eng::GameObject* b = first.engine().find(std::string("UIRoot/Panel/Top/") + c.popup);
                ASSERT_NE(b, nullptr);
                b->setActive(true);
                const eng::Vec2 p = eng::RectTransform::rectOf(*b).center();
                first.engine().input().pushPointer(eng::PointerEvent::Kind::Down, p);
                first.frame();
                first.engine().input().pushPointer(eng::PointerEvent::Kind::Up, p);
                first.frame();
            }
            if (c.bossFight) enterBoss();
            first.wait(30);
            EXPECT_EQ(!MgrUI::instance()->listCurPopup.empty(), c.popup != nullptr) << "the popups at the quit";
            EXPECT_EQ(GameCtr::instance()->player->enemy->isBoss, c.bossFight) << "the opponent at the quit";
            at = first.saved();
        }
        Walker next(at);
        ASSERT_TRUE(next.booted());
        next.wait(2);
        EXPECT_NE(next.wayOn(), "") << "nothing leads on after the restart: " << next.screen();
        EXPECT_TRUE(next.playUntil([&] { return next.step() >= guidestep::kDone; }, 5 * kMinute)) << next.screen();
        EXPECT_EQ(next.stall(), "");
    }
}

TEST(GuideWalkTest, ANewPlayerWhoFollowsThePointersFinishesTheTutorial) {
    Walker w({});
    ASSERT_TRUE(w.booted());
    ASSERT_EQ(w.step(), guidestep::kTapFoe);
    EXPECT_TRUE(w.playUntil([&] { return w.step() >= guidestep::kDone; }, 60 * kMinute)) << w.screen();
    // The free game after it keeps the same promise.
    w.playUntil([] { return false; }, 20 * kMinute);
    EXPECT_EQ(w.stall(), "");
}

// A new player who, on reaching a step, waits a long while, leaves the popup
// on screen by its back button, or quits, still finishes with no stall.
TEST(GuideWalkTest, APlayerWhoWaitsPressesBackOrQuitsAtAnyStepStillFinishes) {
    enum class Act { Wait, Back, Quit };
    struct Case {
        Act act;
        int step;
    };
    std::vector<Case> cases;
    for (int step = 0; step < guidestep::kDone; ++step) {
        cases.push_back({Act::Wait, step});
        cases.push_back({Act::Quit, step});
    }
    // The steps that are reached with a popup that has a back button on screen.
    for (int step : {7, 8, 9, 10, 12, 15}) cases.push_back({Act::Back, step});
    const char* names[] = {"waits", "presses Back", "quits"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[static_cast<int>(c.act)]) + " at step " + std::to_string(c.step));
        auto first = std::make_unique<Walker>(Records{});
        ASSERT_TRUE(first->booted());
        ASSERT_TRUE(first->playUntil([&] { return first->step() >= c.step; }, 60 * kMinute)) << first->screen();
        std::unique_ptr<Walker> w = std::move(first);
        switch (c.act) {
            case Act::Wait: w->wait(2 * kMinute); break;
            case Act::Back: EXPECT_TRUE(w->pressExit("BG/Back")) << w->screen(); break;
            case Act::Quit: {
                const Records at = w->saved();
                w.reset();
                w = std::make_unique<Walker>(at);
                ASSERT_TRUE(w->booted());
                break;
            }
        }
        EXPECT_TRUE(w->playUntil([&] { return w->step() >= guidestep::kDone; }, 60 * kMinute)) << w->screen();
        EXPECT_EQ(w->stall(), "");
    }
}

// The first opponent falls to fast taps as to slow ones: a tap while a slap is
// on its way leaves it to land, and the hint counts the slaps down.
TEST(GuideWalkTest, TheFirstOpponentFallsToTapsOfAnySpeed) {
    for (int every : {4, 6, 10, 30}) {
        SCOPED_TRACE("a tap every " + std::to_string(every) + " frames");
        Walker w({});
        ASSERT_TRUE(w.booted());
        const eng::Text* hint = CtrGuide::Up()->hint.get();
        ASSERT_NE(hint, nullptr);
        w.tapDuel(every, 60);
        EXPECT_NE(hint->text(), "Click x5") << "a second of taps landed no slap";
        w.tapDuel(every, 10 * 60);
        EXPECT_EQ(w.step(), guidestep::kTapCoins) << w.screen();
        EXPECT_EQ(w.stall(), "");
    }
}

}  // namespace
