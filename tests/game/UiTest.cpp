// The popup stack, the HUD's texts and twins, the maps and the loading scene,
// in-process on the real scenes.
#include "tests/game/DuelFixture.h"
#include "game/boot/LogIn.h"
#include "game/duel/CtrSkill.h"
#include "game/economy/CtrMap.h"
#include "game/economy/CupTour.h"
#include "game/economy/MgrMap.h"
#include "game/ui/MainUI.h"
#include "game/ui/MgrUI.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneLoad.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"
#include "tests/support/CanvasHeight.h"

#include <algorithm>

namespace {

using duel::PlayerRecord;

// Shared helpers for tests on the main scene. ui() and hud() dereference the managers' instances,
// so they are for use once the scene is up.
class UiWorld : public duel::DuelWorld {
protected:
    MgrUI& ui() { return *MgrUI::instance(); }
    MainUI& hud() { return *MainUI::instance(); }
    // The names run from the bottom of the stack to its top, so the last one is the popup that
    // shows.
    std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (auto& w : ui().listCurPopup) names.push_back(w->popupName());
        return names;
    }
    // Reads the panel's own active flag, not that of its parents. The name must be that of an
    // object directly under PopRoot.
    bool panelShown(const char* name) {
        return engine->find(std::string("UIRoot/PopRoot/") + name)->activeSelf();
    }
    // The camera is moved by hanging it under another anchor object, so its parent's name tells
    // which view is in use.
    std::string cameraAnchor() { return eng::Camera::main()->gameObject()->parent()->name(); }
};

TEST_F(UiWorld, ThePopupStackShowsOnlyItsTopAndMovesAPopupOpenedAgainToTheTop) {
    ui().showPanel("PopSetting", true);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopSetting"}));
    EXPECT_EQ(engine->time().timeScale(), 0);
    EXPECT_EQ(cameraAnchor(), "pos_Camer_pop");

    ui().showPanel("PopMap", true);
    EXPECT_FALSE(panelShown("PopSetting"));
    EXPECT_TRUE(panelShown("PopMap"));

    // PopSetting is still in the stack, hidden under PopMap. Opening it moves that entry to the
    // top and adds no second one.
    ui().showPanel("PopSetting", true);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopMap", "PopSetting"}));
    EXPECT_FALSE(panelShown("PopMap"));
    EXPECT_TRUE(panelShown("PopSetting"));

    ui().showPanel("PopSetting", true);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopMap", "PopSetting"})) << "opening the top again keeps one entry";

    ui().showPanel("PopSetting", false);
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopMap"}));
    EXPECT_TRUE(panelShown("PopMap"));
    // PopMap is showing again, yet closing the popup above it already put the camera back on its
    // normal anchor and set the clock running.
    EXPECT_EQ(cameraAnchor(), "pos_Camer");
    EXPECT_EQ(eng::Camera::main()->transform().localPosition().z, 0);
    EXPECT_EQ(engine->time().timeScale(), 1);
}

TEST_F(UiWorld, ClosingAPopupGivesTheClockBackTheTripleSpeedThatRuns) {
    // With the triple speed on, closing must restore 3, not a plain 1; with it off, the speed
    // comes from PlayerManager::TimeScale().
    CtrSkill::instance()->_tripleSpeed.Used(true);
    ui().showPanel("PopFans", true);
    EXPECT_EQ(engine->time().timeScale(), 0);
    ui().showPanel("PopFans", false);
    EXPECT_EQ(engine->time().timeScale(), 3);

    CtrSkill::instance()->_tripleSpeed.Used(false);
    ui().showPanel("PopFans", true);
    ui().showPanel("PopFans", false);
    EXPECT_EQ(engine->time().timeScale(), PlayerManager::instance().TimeScale()) << "the worn skin's speed";
}

TEST_F(UiWorld, ClosingAPopupNeverOpenedHidesItsPanelAndLeavesTheStack) {
    // Switched on directly, without showPanel, so the panel is visible while the stack knows
    // nothing of it.
    engine->find("UIRoot/PopRoot/PopName")->setActive(true);
    ui().showPanel("PopSkin", true);
    ui().showPanel("PopName", false);
    EXPECT_FALSE(panelShown("PopName"));
    EXPECT_EQ(stack(), (std::vector<std::string>{"PopSkin"}));
    // The clock runs at 1 although PopSkin is still open: a close restores the speed even when the
    // popup closed was not in the stack.
    EXPECT_EQ(engine->time().timeScale(), 1);
}

// A bare engine with no scene loaded: the call must neither add to the stack nor stop the clock.
TEST(UiBeforeStartUp, APopupAskedForBeforeThePopupManagerIsUpChangesNothing) {
    eng::Engine engine;
    MgrUI::instance()->showPanel("PopSetting", true);
    EXPECT_TRUE(MgrUI::instance()->listCurPopup.empty());
    EXPECT_EQ(engine.time().timeScale(), 1);
}

// The scene-change curtain comes up from below the screen and lifts away above it on every
// screen shape, one after the other as a window is resized: on its first and its last frame
// only a frame's move of it shows, and while it holds it covers the whole screen.
TEST_F(UiWorld, TheCurtainComesInAndGoesOutBeyondTheScreensEdgesOnEveryShape) {
    const eng::GameObject* curtain = engine->find("UIRoot/loading");
    const eng::GameObject* cover = engine->find("UIRoot/loading/cover");
    ASSERT_TRUE(curtain && cover);
    // The standard height comes first and again last, so the curtain is also checked on returning
    // from the other shapes.
    for (float height : {eng::Canvas::kHeight, eng::Canvas::kMaxHeight, 1624.0f, eng::Canvas::kMinHeight,
                         eng::Canvas::kHeight}) {
        SCOPED_TRACE(height);
        CanvasHeight shape(height);
        ui().ShowLoading("semi\nfinal");
        std::vector<float> shown;  // the part of the screen's height the cover takes, frame by frame
        // The limit of 200 frames turns a curtain that never lifts into a failure instead of an
        // endless loop. The frame that hides the curtain is not recorded, so the last entry is the
        // last frame it was visible.
        for (int i = 0; i < 200; ++i) {
            frame();
            if (!curtain->activeSelf()) break;
            // Only the overlap with the screen counts: 0 is wholly outside and 1 covers the full
            // height. On a height of 1624, an overlap of 81.2 gives 0.05.
            shown.push_back(eng::RectTransform::rectOf(*cover).intersect(eng::Canvas::rect()).height / height);
        }
        ASSERT_FALSE(curtain->activeSelf()) << "the curtain never lifted";
        ASSERT_GE(shown.size(), 3u);
        EXPECT_LT(shown.front(), 0.1f) << "the curtain's first frame";
        EXPECT_LT(shown.back(), 0.1f) << "the curtain's last frame";
        EXPECT_FLOAT_EQ(*std::max_element(shown.begin(), shown.end()), 1);
    }
}

class HudCoins : public UiWorld {
protected:
    PlayerRecord record() const override {
        PlayerRecord r;
        r.stage = "1,0,99000,45,1,0,0,true,true,true";  // 99 coins; every first price is at least 75
        return r;
    }
};

TEST_F(HudCoins, AGreyTwinShowsWhileTheCoinsAreShortOfThePriceAndGoesWithOneMoreCoin) {
    EXPECT_TRUE(hud().hp.gray->activeSelf()) << "99 coins against 100";
    EXPECT_FALSE(hud().ctr.gray->activeSelf()) << "99 coins against 75";
    // Amounts are held in thousandths of a coin: 99000 + 1000 = 100000, which is shown as 100.0.
    // That exactly equals the price, so the grey twin must go at equality, not only above it.
    PlayerManager::instance().ChangeMoney(BigInt(1000), true);
    EXPECT_FALSE(hud().hp.gray->activeSelf());
    EXPECT_EQ(hud().coin->text(), "100.0");
}

struct FillCase {
    int level;
    float fill;
};

class HudFill : public UiWorld, public ::testing::WithParamInterface<FillCase> {
protected:
    // The level under test goes into the stored record, so the HUD gets it by loading and not
    // through an upgrade.
    PlayerRecord record() const override {
        PlayerRecord r;
        r.ctrDmg = std::to_string(GetParam().level) + ",100000,1.5";
        r.ctr = "2,75000,0.0125";
        return r;
    }
};

TEST_P(HudFill, AnUpgradeBarFillsOverTwentyFiveLevelsAndTheTwinMirrorsIt) {
    EXPECT_FLOAT_EQ(hud().ctr_dmg.texts.fill->fillAmount(), GetParam().fill);
    EXPECT_FLOAT_EQ(hud().ctr_dmg.gray_texts.fill->fillAmount(), GetParam().fill);
    // The stored chance 0.0125 is a fraction and is shown as a percentage.
    EXPECT_EQ(hud().ctr.texts.content->text(), "1.25%");
    EXPECT_EQ(hud().ctr.texts.adaugmenter->text(), "(+0.25%)");
}

// The fill is the remainder of level / 25, divided by 25: 24 gives 24/25 = 0.96, 25 starts over at
// 0, and 26 gives 1/25 = 0.04.
INSTANTIATE_TEST_SUITE_P(Levels, HudFill, ::testing::Values(FillCase{24, 0.96f}, FillCase{25, 0.0f}, FillCase{26, 0.04f}));

TEST_F(UiWorld, TheBackdropFollowsTheCityWhileTheMapScenesCycleAndARebirthStartsThemAgain) {
    MgrMap& maps = *MgrMap::instance();
    ASSERT_GE(maps.maps.size(), 3u);
    // Looks curMap up on each call, so it still reads the right map after a change.
    auto backdrop = [&] { return maps.curMap->renderer->sprite(); };
    EXPECT_EQ(backdrop(), "Texture/New York");
    for (size_t i = 1; i < maps.maps.size(); ++i) EXPECT_FALSE(maps.maps[i]->gameObject()->activeSelf());

    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
        // The boss level rises before the map changes, going from 1 to 5 over the four rounds.
        PlayerManager::instance().LevelUp_boss();
        maps.ChangeMap();
        seen.push_back(maps.index_map);
        int shown = 0;
        for (auto& m : maps.maps) shown += m->gameObject()->activeSelf();
        EXPECT_EQ(shown, 1) << "one map scene at a time";
    }
    const int n = static_cast<int>(maps.maps.size());
    // The index wraps at the number of map scenes: with three of them the sequence is 1, 2, 0, 1.
    // The backdrop depends on the boss level instead, so the two need not repeat together.
    EXPECT_EQ(seen, (std::vector<int>{1 % n, 2 % n, 3 % n, 4 % n}));
    EXPECT_EQ(backdrop(), "Texture/London") << "boss level 5";

    maps.Rebirth();
    EXPECT_EQ(maps.index_map, 0);
    EXPECT_TRUE(maps.maps[0]->gameObject()->activeSelf());
}

TEST(CupTourRule, TheMapListReachesEveryCityUpToTheCurrentOneInEveryTour) {
    struct Row {
        int boss;
        int lastReached;
    };
    // Each row pins the border from both sides: the city at lastReached is reached and the next
    // one is not. Cities count from 0 and go on counting through later tours, so boss level 51
    // reaches city 12.
    for (Row r : {Row{1, 0}, Row{2, 0}, Row{3, 1}, Row{11, 3}, Row{15, 4}, Row{16, 5}, Row{50, 11}, Row{51, 12},
                  Row{111, 24}}) {
        SCOPED_TRACE("boss level " + std::to_string(r.boss));
        const CupTour t = CupTour::of(r.boss);
        EXPECT_TRUE(t.reached(r.lastReached));
        EXPECT_FALSE(t.reached(r.lastReached + 1));
    }
    EXPECT_FLOAT_EQ(MgrMap::GetMapRate(6), 12.5f);
    EXPECT_EQ(CupTour::titleOf(2), "Tokyo Cup Season 1");
    // Index 14 is 2 + 12: the same city one tour later, hence the next season.
    EXPECT_EQ(CupTour::titleOf(14), "Tokyo Cup Season 2");
}

// The loading scene, booted on its own with a chosen pace of loading.
class LoadingWorld : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;

    // The preferences and the build budget are set after the engine exists but before the loading
    // scene starts, so they hold for the whole load. A failed assertion here ends only this
    // helper, not the test that called it.
    void boot(size_t objectsPerFrame) {
        eng::EngineConfig config;
        config.contentDir = SLAP_CONTENT_DIR;
        engine = GameBoot::makeEngine(config);
        engine->prefs().setString("Guide", GameBoot::kTutorialOver);
        engine->resources().setSceneBuildBudget(objectsPerFrame);
        ASSERT_TRUE(GameBoot::loadLoadingScene(*engine));
    }
    // Gives -1 when there is no fill object, a value no real bar can have.
    float bar() {
        eng::GameObject* fill = engine->find("UIRoot/loading/BG/fillBg/fill");
        return fill ? fill->getComponent<eng::Image>()->fillAmount() : -1;
    }
    LogIn* login() {
        eng::GameObject* go = engine->find("LogIn");
        return go ? go->getComponent<LogIn>() : nullptr;
    }
};

TEST_F(LoadingWorld, ASlowLoadNeverShowsMoreThanEightyNinePercentBeforeTheSceneIsReady) {
    boot(1);
    float shown = 0;
    for (int i = 0; i < 20000 && engine->resources().sceneName() == "Loading"; ++i) {
        engine->tick(1.0f / 60);
        // The tick may have switched scenes, and the bar is gone then; reading it would give -1
        // and fail the check that it never falls.
        if (engine->resources().sceneName() != "Loading") break;
        const float now = bar();
        EXPECT_GE(now, shown);
        // The bar may rise by at most one percent a frame; the small extra absorbs float rounding.
        EXPECT_LE(now - shown, 0.01f + 1e-6f);
        eng::GameObject* holder = engine->find("__loading");
        if (holder && now > 0.89f + 1e-6f) {
            LogIn* l = login();
            ASSERT_NE(l, nullptr);
            ASSERT_GE(l->asyneLoad->progress(), 0.9f) << "more than 89 % before the scene was ready";
        }
        shown = now;
    }
    EXPECT_EQ(engine->resources().sceneName(), "level01");
}

TEST_F(LoadingWorld, AQuickLoadRunsTheBarUpOnePercentAFrameAndSwitchesTheFrameAfterItIsFull) {
    boot(1000000);
    std::vector<float> bars;
    while (engine->resources().sceneName() == "Loading" && bars.size() < 500) {
        engine->tick(1.0f / 60);
        // The frame that switches scenes is recorded as -1, which also ends the loop.
        bars.push_back(engine->resources().sceneName() == "Loading" ? bar() : -1);
    }
    // Steps of 0.01 from 0 to 1 make 101 readings, and the -1 of the switch makes 102. Asserting
    // this first also keeps the index from the end below in range.
    ASSERT_GE(bars.size(), 102u);
    EXPECT_EQ(bars.back(), -1) << "the game took over";
    EXPECT_FLOAT_EQ(bars[bars.size() - 2], 1.0f) << "in the frame after the full bar";
    // Stops before the last pair, which is the jump from the full bar to the -1 marker.
    for (size_t i = 1; i + 1 < bars.size(); ++i) EXPECT_NEAR(bars[i] - bars[i - 1], 0.01f, 1e-5f) << "frame " << i;
}

}  // namespace
