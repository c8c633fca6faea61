/*
 * Checks the player's attributes and the opponents' records: how level-ups change them and how
 * they survive being saved as text. A record is built from strings, changed by its level-up
 * methods, and turned by fields() into strings in constructor order, from which an equal record
 * can be built. Values that are not among the fields are derived anew or start over on a reload,
 * and several tests look at just that.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/Atk.h"
#include "game/data/CTR.h"
#include "game/data/CTR_DMG.h"
#include "game/data/Hp.h"
#include "game/data/InfoBoss.h"
#include "game/data/InfoEnemy.h"
#include "engine/Log.h"

namespace {

BigInt n(std::int64_t v) { return BigInt(v); }

std::string joined(const std::vector<std::string>& fields) {
    std::string s;
    for (const auto& f : fields) s += (s.empty() ? "" : ",") + f;
    return s;
}

// The opponent groups of a new player's record.
InfoEnemy defaultEnemy() { return InfoEnemy("0", "60000", "110000", "30000", "2430"); }
InfoBoss defaultBoss() { return InfoBoss("0", "660000", "900000", "660000", "1000000", "2000", true); }

// The last argument is false, as for a record read from a save; defaultBoss passes true for a
// fresh one.
InfoBoss reloaded(const InfoBoss& boss) {
    auto f = boss.fields();
    return InfoBoss(f[0], f[1], f[2], f[3], f[4], f[5], false);
}

InfoEnemy reloaded(const InfoEnemy& enemy) {
    auto f = enemy.fields();
    return InfoEnemy(f[0], f[1], f[2], f[3], f[4]);
}

}  // namespace

TEST(Attributes, LevelUpsFollowTheirFormulas) {
    Hp hp("1", "100000", "150000");
    // 6 % of 150000. LevelUp adds this increment to the hit points, giving 159000, and then
    // derives the next one from them: 9540.
    EXPECT_EQ(hp.adaugmenter, n(9000));
    hp.LevelUp();
    EXPECT_EQ(hp.level, 2);
    EXPECT_EQ(hp.price, n(140000));
    EXPECT_EQ(hp.hp, n(159000));
    EXPECT_EQ(hp.adaugmenter, n(9540));

    Atk atk("1", "50000", "30000");
    EXPECT_EQ(atk.adaugmenter, n(1350));
    atk.LevelUp();
    EXPECT_EQ(atk.level, 2);
    EXPECT_EQ(atk.price, n(57500));
    EXPECT_EQ(atk.atk, n(31350));       // x 1045/1000
    EXPECT_EQ(atk.adaugmenter, n(1410));  // 31350 x 45/1000, truncated

    CTR ctr("1", "75000", "0.01");
    ctr.LevelUp();
    EXPECT_EQ(ctr.level, 2);
    EXPECT_FLOAT_EQ(ctr._ctr, 0.0125f);
    EXPECT_EQ(ctr.price, n(1875000));
    CTR drifted("3", "75000", "0.5");  // a chance that does not match its level
    drifted.LevelUp();
    // The chance is worked out from the new level and not from the old chance: level 4 gives 0.01
    // + 3 x 0.0025 = 0.0175, and the 0.5 is dropped.
    EXPECT_FLOAT_EQ(drifted._ctr, 0.0175f);

    CTR_DMG dmg("1", "100000", " 1.5");  // the default record's leading space
    EXPECT_FLOAT_EQ(dmg._CtrDmg, 1.5f);
    dmg.LevelUp();
    dmg.LevelUp();
    EXPECT_EQ(dmg.level, 3);
    EXPECT_FLOAT_EQ(dmg._CtrDmg, 1.525f);
    EXPECT_EQ(dmg.price, n(2500000));
}

TEST(Attributes, OpponentsGrowPerKillAndPerBoss) {
    InfoEnemy enemy = defaultEnemy();
    EXPECT_EQ(enemy.HP, n(110000));
    // A kill raises the coin by 14.5 % and the kill count; hit points and attack change only with
    // a boss.
    enemy.LevelUp();
    EXPECT_EQ(enemy.Coin, n(34350));
    EXPECT_EQ(enemy.Count, 1);
    EXPECT_EQ(enemy.HP, n(110000));
    EXPECT_EQ(enemy.ATK, n(2430));

    struct Step {
        std::int64_t atk, hpA, hp;
    };
    // Attack grows by 2.2 %, truncated: 2430 becomes 2483. The step _HP_A is multiplied by 1, 1
    // and 2 in turn and then added to the hit points: 110000 + 60000 = 170000.
    const Step steps[] = {{2483, 60000, 170000}, {2537, 60000, 230000}, {2592, 120000, 350000}};
    enemy = defaultEnemy();
    for (const auto& s : steps) {
        enemy.LevelUp_boss();
        EXPECT_EQ(enemy.ATK, n(s.atk)) << "boss level " << enemy.Count_boss;
        EXPECT_EQ(enemy._HP_A, n(s.hpA)) << "boss level " << enemy.Count_boss;
        EXPECT_EQ(enemy.HP, n(s.hp)) << "boss level " << enemy.Count_boss;
        EXPECT_EQ(enemy._HP_B, enemy.HP);
    }
}

TEST(Attributes, StepGrowthStartsOverAfterAReload) {
    InfoEnemy enemy = defaultEnemy();
    enemy.LevelUp_boss();
    enemy.LevelUp_boss();
    enemy.LevelUp_boss();
    enemy.LevelUp_boss();  // step 120000 x 2
    ASSERT_EQ(enemy._HP_A, n(240000));

    // Count_boss is not among the saved fields, so it comes back as 0 and the factor begins at 1
    // again, while the grown step of 240000 is kept.
    InfoEnemy again = reloaded(enemy);
    EXPECT_EQ(again.Count_boss, 0);
    again.LevelUp_boss();
    EXPECT_EQ(again._HP_A, n(240000));  // x 1, not x 3
}

TEST(Attributes, BossGrowsFromItsTwoPreviousHitPoints) {
    // Drops lines logged earlier, so that the last one taken comes from this constructor.
    eng::Log::clear();
    InfoBoss boss = defaultBoss();
    EXPECT_EQ(boss.HP, n(330000));
    auto lines = eng::Log::take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "--Boss------- level: 0   HP: 330.0   atk: 2.000    coin: 1.000K");

    boss.firstEnter = false;
    boss.LevelUp();
    EXPECT_TRUE(boss.firstEnter);
    EXPECT_EQ(boss.HP, n(900000));  // from HP1, no factor
    // The first level-up leaves the pair as it was, because 900000 is already its newer half; the
    // later ones shift it.
    EXPECT_EQ(boss.HP0, n(660000));
    EXPECT_EQ(boss.HP1, n(900000));
    EXPECT_EQ(boss.Coin, n(4000000));
    EXPECT_EQ(boss.ATK, n(3000));

    // Count 2 to 4 grow by 1.35, 5 to 7 by 2.65.
    const std::int64_t hp[] = {2106000, 4058100, 8321535, 32806032};
    // New hit points are the sum of the previous two times the factor, truncated. Count 2 gives
    // (660000 + 900000) x 1.35 = 2106000, and count 5 gives (4058100 + 8321535) x 2.65 =
    // 32806032.75, cut to 32806032.
    for (std::int64_t expected : hp) {
        // Copied before LevelUp, which moves HP1 into HP0 and then overwrites it.
        const BigInt newer = boss.HP1;
        boss.LevelUp();
        EXPECT_EQ(boss.HP, n(expected)) << "count " << boss.Count;
        EXPECT_EQ(boss.HP0, newer);
        EXPECT_EQ(boss.HP1, boss.HP);
    }
}

// The halving must not add up: a boss at count 0 stays at 330000 through repeated reloads, and one
// at count 2 comes back with its full hit points.
TEST(Attributes, OnlyTheDefaultBossIsHalved) {
    const InfoBoss fresh = defaultBoss();
    ASSERT_EQ(fresh.HP, n(330000));

    const std::string saved = joined(fresh.fields());
    const InfoBoss loaded = reloaded(fresh);
    EXPECT_EQ(loaded.HP, n(330000));
    EXPECT_EQ(joined(loaded.fields()), saved);
    EXPECT_EQ(joined(reloaded(loaded).fields()), saved);  // every restart alike

    InfoBoss later = fresh;
    later.LevelUp();
    later.LevelUp();
    EXPECT_EQ(reloaded(later).HP, n(2106000));

    EXPECT_EQ(joined(InfoBoss().fields()), saved);
}

TEST(Attributes, FieldsRoundTrip) {
    Hp hp("4", "274400", "178652");
    Atk atk("2", "57500", "31350");
    CTR ctr("1", "75000", "0.01");
    CTR_DMG dmg("1", "100000", " 1.5");
    InfoEnemy enemy = defaultEnemy();
    InfoBoss boss = defaultBoss();
    hp.LevelUp();
    atk.LevelUp();
    ctr.LevelUp();
    dmg.LevelUp();
    enemy.LevelUp();
    enemy.LevelUp_boss();
    boss.LevelUp();
    boss.LevelUp();

    auto f = hp.fields();
    Hp hp2(f[0], f[1], f[2]);
    EXPECT_EQ(hp2.fields(), f);
    // The increment is not saved, so the constructor has to derive the same one that LevelUp left.
    EXPECT_EQ(hp2.adaugmenter, hp.adaugmenter);

    f = atk.fields();
    Atk atk2(f[0], f[1], f[2]);
    EXPECT_EQ(atk2.fields(), f);
    EXPECT_EQ(atk2.adaugmenter, atk.adaugmenter);

    f = ctr.fields();
    EXPECT_EQ(f[2], "0.0125");
    EXPECT_FLOAT_EQ(CTR(f[0], f[1], f[2])._ctr, ctr._ctr);

    f = dmg.fields();
    EXPECT_EQ(f[2], "1.5125");
    EXPECT_FLOAT_EQ(CTR_DMG(f[0], f[1], f[2])._CtrDmg, dmg._CtrDmg);

    EXPECT_EQ(joined(enemy.fields()), "1,60000,170000,34350,2483");
    EXPECT_EQ(reloaded(enemy).fields(), enemy.fields());
    EXPECT_EQ(reloaded(enemy).HP, n(170000));
    // The third and fourth fields, HP1 and HP, are equal because LevelUp stores the new hit points
    // in both.
    EXPECT_EQ(joined(boss.fields()), "2,900000,2106000,2106000,16000000,4500");
    EXPECT_EQ(reloaded(boss).fields(), boss.fields());

    // A new player's records are what the default constructors give.
    EXPECT_EQ(Hp().fields(), Hp("1", "100000", "150000").fields());
    EXPECT_EQ(Atk().fields(), Atk("1", "50000", "30000").fields());
    EXPECT_EQ(CTR().fields(), CTR("1", "75000", "0.01").fields());
    EXPECT_EQ(CTR_DMG().fields(), CTR_DMG("1", "100000", " 1.5").fields());
    EXPECT_EQ(InfoEnemy().fields(), defaultEnemy().fields());
}

// A field must parse as a whole: 1e5 is not read as 1, nor 0,01 as 0. Levels are whole numbers, so
// 1.0 is refused there.
TEST(Attributes, FieldsThatDoNotParseAreRefused) {
    EXPECT_THROW(Hp("x", "100000", "150000"), std::invalid_argument);
    EXPECT_THROW(Hp("1", "1e5", "150000"), std::invalid_argument);
    EXPECT_THROW(Atk("1", "50000", ""), std::invalid_argument);
    EXPECT_THROW(CTR("1", "75000", "0,01"), std::invalid_argument);
    EXPECT_THROW(CTR_DMG("1.0", "100000", "1.5"), std::invalid_argument);
    // Well formed but too large for the count, hence the other exception type.
    EXPECT_THROW(InfoEnemy("99999999999", "1", "1", "1", "1"), std::out_of_range);
    EXPECT_THROW(InfoBoss("0", "1", "1", "1", "1", "true", false), std::invalid_argument);
}
