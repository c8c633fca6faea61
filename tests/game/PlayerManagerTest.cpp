/*
 * Checks the player's progress rules through PlayerManager: level-up fill, boss timing and reward,
 * rebirth, critical hits, settings and the writes that reach PlayerData. Each test starts its own
 * engine, fetches both singletons while it is alive and then runs Init on the data, so the
 * expected numbers are those of a new player. Tests act through the manager and read back through
 * it, the record or the engine's services.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "engine/Engine.h"
#include "engine/audio/Haptics.h"
#include "engine/platform/Ads.h"

namespace {

BigInt n(std::int64_t v) { return BigInt(v); }

struct PlayerManagerTest : ::testing::Test {
    // Members are built in declaration order, so the engine is up before the two singletons below
    // are fetched. The optional lets a test end it and start another.
    std::optional<eng::Engine> engine{std::in_place};
    PlayerData& d = PlayerData::instance();
    PlayerManager& pm = PlayerManager::instance();

    void SetUp() override { d.Init(); }

    // A normal opponent killed, counted as the enemy's death counts it.
    void kill() {
        // Both counts move together, because the tests read the level-up fill as well as the boss
        // count.
        pm.ChangeKillCount();
        pm.ChangeKillCount_boss();
    }
};

}  // namespace

TEST_F(PlayerManagerTest, LevelUpFillGrowsPastOneWithoutALevelUp) {
    EXPECT_FLOAT_EQ(pm.GetLevelUpFill(), 0.0f);
    kill();
    EXPECT_FLOAT_EQ(pm.GetLevelUpFill(), 1.0f / 3.0f);
    kill();
    kill();
    kill();
    // Four kills against a need of three give 4/3: the fill is not capped at 1. The level-up then
    // clears it entirely, so the surplus kill is not carried over.
    EXPECT_FLOAT_EQ(pm.GetLevelUpFill(), 4.0f / 3.0f);
    pm.LevelUp(false);
    EXPECT_FLOAT_EQ(pm.GetLevelUpFill(), 0.0f);
}

TEST_F(PlayerManagerTest, TheBossIsDueFromTheKillThatReachesTheStageTargetUntilItIsBeaten) {
    EXPECT_FLOAT_EQ(pm.Count_levelUp(), 7.0f);
    for (int k = 1; k <= 6; ++k) {
        kill();
        EXPECT_FALSE(pm.isboss()) << k;
    }
    kill();
    EXPECT_TRUE(pm.isboss());
    EXPECT_FLOAT_EQ(pm.curKillCount(), 7.0f);
    // The eighth kill passes the target of 7, so the check must be "at least", not "equal".
    kill();
    EXPECT_TRUE(pm.isboss()) << "more normal kills keep the boss waiting";

    pm.LevelUp_boss();
    EXPECT_FALSE(pm.isboss());
    EXPECT_EQ(pm.level_boss(), 2);
    // Beating the boss raises the target from 7 to 10 and drops all eight counted kills.
    EXPECT_FLOAT_EQ(pm.Count_levelUp(), 10.0f);
    EXPECT_FLOAT_EQ(pm.curKillCount(), 0.0f);
    auto reports = eng::platform::Ads::instance().levelReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().start);
    EXPECT_EQ(reports.back().level, "2");
}

TEST_F(PlayerManagerTest, BossCoinIsTheBossRewardTimesTheMapGain) {
    EXPECT_EQ(pm.BossCoin(), n(2000000));
    d.level_boss = 23;
    EXPECT_EQ(pm.BossCoin(), n(17500000));
}

TEST_F(PlayerManagerTest, NextRebirthRateDoublesWithEveryRebirth) {
    EXPECT_EQ(pm.GetNexRebirthtRate(), "200%");
    pm.Rebirth();
    EXPECT_EQ(pm.GetNexRebirthtRate(), "400%");
    pm.Rebirth();
    // After two rebirths the current rate is 4, so the next one is 8, shown as 800%.
    EXPECT_EQ(pm.GetNexRebirthtRate(), "800%");
    EXPECT_EQ(pm.rebirthLeve(), 35);
    EXPECT_FLOAT_EQ(pm.rebirthRate(), 4.0f);
}

TEST_F(PlayerManagerTest, VibbationPulsesOnlyWhenVibrationIsOn) {
    const int before = engine->haptics().count();
    pm.SetIsVibbation(false);
    pm.Vibbation();
    EXPECT_EQ(engine->haptics().count(), before);
    pm.SetIsVibbation(true);
    pm.Vibbation();
    EXPECT_EQ(engine->haptics().count(), before + 1);
}

TEST_F(PlayerManagerTest, AboutOneAttackInAHundredIsACriticalHit) {
    ASSERT_FLOAT_EQ(pm.CTR()._ctr, 0.01f);
    // A fixed seed makes the sequence of rolls repeatable from run to run.
    engine->random().reseed(20240611);
    const BigInt normal = pm.ATK().atk;
    const BigInt critical = n(45000);  // 30000 x 1.5
    int crits = 0;
    for (int i = 0; i < 1000; ++i) {
        BigInt hit = pm.PlayerAtk();
        if (hit == critical) {
            ++crits;
        } else {
            // A hit is either exactly critical or exactly normal; any third value ends the test.
            ASSERT_EQ(hit, normal) << "read " << i;
        }
    }
    // 1000 reads at a chance of 0.01 average 10 critical hits, and the bounds leave room for
    // spread.
    EXPECT_GE(crits, 4);
    EXPECT_LE(crits, 20);
}

TEST_F(PlayerManagerTest, CriticalChanceAndDamageComeFromTheRecords) {
    // The accessors give access to the record itself, so these writes change the next hit: 30000 x
    // 2.25 = 67500.
    pm.CTR()._ctr = 1.0f;
    pm.CTR_DMG()._CtrDmg = 2.25f;
    EXPECT_EQ(pm.PlayerAtk(), n(67500));
    pm.CTR()._ctr = 0.0f;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(pm.PlayerAtk(), n(30000));
}

TEST_F(PlayerManagerTest, WritesReachThePlayerRecord) {
    pm.setName("Slappy");
    pm.setGuideStep(4);
    pm.setkillCount_Guide(2);
    pm.setGuid_premiumsDiamond(false);
    pm.setCurHp(n(99));
    pm.SetIsSfs(false);
    pm.SetIsMusic(false);
    pm.ChangeMoney(n(700), true);
    pm.ChangeMoney(n(200), false);
    pm.ChangeMoney_Diamond(5, false);
    EXPECT_EQ(d.SaveName(), "Slappy");
    EXPECT_EQ(d.SaveGuidData(), "4,2,True,False,True");
    EXPECT_EQ(d.CurHp, n(99));
    // 700 added and 200 taken leaves 500. The 33 characters compared end after the third flag.
    EXPECT_EQ(d.SaveData().substr(0, 33), "1,0,500,40,1,0,0,False,False,True");
    EXPECT_FLOAT_EQ(pm.TimeScale(), 1.0f);
}

TEST_F(PlayerManagerTest, AFreshEngineStartsAFreshPlayer) {
    d.level = 12;
    pm.ClickCount_Boss = 3;
    engine.reset();
    engine.emplace();
    // The singletons are fetched again because d and pm were bound under the engine that has just
    // ended.
    EXPECT_EQ(PlayerManager::instance().level(), 1);
    EXPECT_EQ(PlayerManager::instance().ClickCount_Boss, 0);
}
