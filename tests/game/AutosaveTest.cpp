/*
 * Boots the game on a real preferences file and counts flushes while time is stepped in fixed
 * frames. Each test plays up to just before a save is due and then past it, so both an early and a
 * missing save are caught.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/boot/Main.h"
#include "game/data/CtrPersistence.h"
#include "game/data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/io/Prefs.h"
#include "engine/scene/GameObject.h"
#include "tests/ScratchDir.h"

namespace {

constexpr float kStep = 1.0f / 60;

// A booted game on a store on disk, counting the flushes that reach it.
struct AutosaveTest : ::testing::Test {
    ScratchDir scratch{"slap-autosave"};
    std::string path = (scratch.path() / "prefs.db").string();
    std::optional<eng::Engine> engine;
    int flushes = 0;

    void SetUp() override {
        eng::EngineConfig config;
        config.prefsPath = path;
        engine.emplace(config);
        // The hook is in place before Main is added, so a flush during boot would count too.
        // Counting statement 1 alone makes a flush of several statements one.
        engine->prefs().setFlushHook([this](int statement) {
            if (statement == 1) ++flushes;
            return true;
        });
        engine->createObject("Main")->addComponent<Main>();
        engine->tick(kStep);
        ASSERT_TRUE(Main::inited);
    }
    void TearDown() override { engine.reset(); }

    void play(float seconds) {
        // Rounds to whole frames: 29.95 s is 1797 ticks, and one kStep is 1.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) engine->tick(kStep);
    }
};

TEST_F(AutosaveTest, TheGameSavesEveryIntervalOfUnscaledTime) {
    // Half a frame short of 30 s, then across it; game speed does not change the pace.
    engine->time().setTimeScale(3);
    play(29.95f);
    EXPECT_EQ(flushes, 0);
    PlayerData::instance().Money_Diamond = 61;
    play(0.1f);
    EXPECT_EQ(flushes, 1);
    // A second store opened on the same path reads what reached the disk.
    EXPECT_EQ(eng::Prefs(path).getString("Player"), PlayerData::instance().SaveData());
    play(30);
    EXPECT_EQ(flushes, 2);
}

TEST_F(AutosaveTest, AnyFullSaveStartsTheIntervalAgain) {
    play(20);
    engine->input().pushApp(eng::AppEvent::Blur);
    play(kStep);
    ASSERT_EQ(flushes, 1);
    play(29.9f);
    EXPECT_EQ(flushes, 1) << "the autosave came before a full interval after the focus-loss save";
    play(0.2f);
    EXPECT_EQ(flushes, 2);
}

TEST_F(AutosaveTest, TheIntervalCanBeSetOrTurnedOffForOneEngine) {
    CtrPersistence::setAutosaveInterval(0);
    play(120);
    EXPECT_EQ(flushes, 0);
    CtrPersistence::setAutosaveInterval(0.5f);
    play(2.05f);
    // Time spent switched off does not count: a save due at once would make five.
    EXPECT_EQ(flushes, 4);
    engine.reset();
    EXPECT_EQ(CtrPersistence::autosaveInterval(), CtrPersistence::kAutosaveSeconds);
}

}  // namespace
