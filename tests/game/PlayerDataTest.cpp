/*
 * Checks how PlayerData turns its "Player", "Guide" and "name" texts into game state and back, how
 * the game's rules change that state, and when it reaches the disk. PlayerDataTest puts texts into
 * the engine's prefs and runs Init on them; reload repeats this on a new engine, so that a saved
 * text must stand on its own. Error lines are drained from the shared log after a load, which lets
 * a test demand none or exactly one. SaveTriggerTest keeps its store in a file instead, drives
 * CtrPersistence through application events, counts flushes and reads the file back through a
 * second store.
 */
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "game/boot/Main.h"
#include "game/core/MgrMsg.h"
#include "game/data/CtrPersistence.h"
#include "game/data/PlayerData.h"
#include "game/data/RecordField.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/platform/Analytics.h"
#include "tests/ScratchDir.h"

namespace {

BigInt n(std::int64_t v) { return BigInt(v); }

// What a new player's record saves as: the boss's HP already halved, the
// settings written the way the writer writes booleans.
const std::string kDefaultSaved =
    "1,0,0,45,1,0,0,True,True,True|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000,1.5"
    "|0,60000,110000,30000,2430|0,660000,900000,330000,1000000,2000,True|0";

// The default record's groups 1 to 6 and the rebirth group, after a group 0.
const std::string kTail =
    "|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000, 1.5|0,60000,110000,30000,2430"
    "|0,660000,900000,660000,1000000,2000,true|0";

// RECORD with its group I replaced by GROUP.
std::string withGroup(const std::string& record, size_t i, const std::string& group) {
    // Splits the record at the bars, swaps one group and joins the parts again, so a test can
    // damage one group and leave the others as they were.
    std::vector<std::string> groups;
    // After the last group `at` is npos, which ends the loop before the wrapped-around start is
    // used.
    for (size_t start = 0, at = 0; at != std::string::npos; start = at + 1) {
        at = record.find('|', start);
        groups.push_back(record.substr(start, at == std::string::npos ? at : at - start));
    }
    // at() throws for an index the record does not have, so a mistyped group number cannot pass as
    // an unchanged record.
    groups.at(i) = group;
    std::string out;
    for (const std::string& g : groups) out += (out.empty() ? "" : "|") + g;
    return out;
}

std::vector<std::string> errorLines() {
    // take() empties the log as it hands the lines over, so a second call reports only what was
    // logged since. Tests that load repeatedly on one engine count on that.
    std::vector<std::string> out;
    for (auto& l : eng::Log::take())
        if (l.level == eng::LogLevel::Error) out.push_back(l.text);
    return out;
}

// Holds the engine whose prefs stand in for the saved game. PlayerData is fetched through
// instance() on each use, because a test may replace the engine half way through.
struct PlayerDataTest : ::testing::Test {
    // The optional lets a test drop the engine and build another; in_place builds the first one
    // before SetUp runs.
    std::optional<eng::Engine> engine{std::in_place};

    // Forgets lines logged by earlier tests or while the engine was being built, so that
    // errorLines() counts those of the test itself.
    void SetUp() override { eng::Log::clear(); }

    PlayerData& data() { return PlayerData::instance(); }
    eng::Prefs& prefs() { return engine->prefs(); }

    // Loads the given store entries (nothing: the entry is missing).
    PlayerData& load(std::optional<std::string> player, std::optional<std::string> guide = {},
                     std::optional<std::string> name = {}) {
        // A missing argument leaves the entry as it is, while "" stores an empty text. The tests
        // for a new player need both.
        if (player) prefs().setString("Player", *player);
        if (guide) prefs().setString("Guide", *guide);
        if (name) prefs().setString("name", *name);
        // Init reads the entries, so it has to come after they are set.
        data().Init();
        return data();
    }

    // A fresh engine and player, loading the texts a save wrote.
    PlayerData& reload(const std::string& player, const std::string& guide, const std::string& name) {
        // The texts are used after the old engine is gone, so callers pass strings of their own
        // and not references to text held by the old player.
        engine.reset();
        engine.emplace();
        return load(player, guide, name);
    }
};

}  // namespace

// An empty entry counts as a new player and not as damage: it loads the same defaults as a missing
// one and logs no error.
TEST_F(PlayerDataTest, AnEmptyStoreOrEmptyEntriesLoadTheNewPlayer) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty entries" : "no entries");
        engine.reset();
        engine.emplace();
        PlayerData& d = empty ? load("", "", "") : load({});
        EXPECT_EQ(d.level_boss, 1);
        // The stage target is 3 × stage + 4, here 3 + 4 = 7; the level target is (level + 4) / 2
        // rounded up, here 5 / 2, so 3.
        EXPECT_EQ(d.killCount_levelUp_boss, 7);
        EXPECT_EQ(d.level, 1);
        EXPECT_EQ(d.killCount_levelUp, 3);
        EXPECT_EQ(d.Money_Diamond, 45);
        EXPECT_EQ(d.Money_Coin, BigInt::zero);
        EXPECT_EQ(d.infoboss.HP, n(330000));
        EXPECT_TRUE(d.infoboss.firstEnter);
        EXPECT_EQ(d.CurHp, n(150000));
        EXPECT_EQ(d.rebirthCount, 0);
        EXPECT_EQ(d.name, "Thwacko");
        EXPECT_EQ(d.SaveData(), kDefaultSaved);
        EXPECT_EQ(d.SaveGuidData(), "0,0,True,True,True");
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(PlayerDataTest, AFourFieldStageGroupKeepsTheStageAndResetsTheLevel) {
    // Set away from the defaults first, so the checks below prove that the load resets these
    // fields and does not merely leave them alone.
    data().isSfx = data().isMusic = data().isVibbation = false;
    data().level = 9;
    // A stage group may end after four fields: stage, stage kills, coins and diamonds. Three
    // fields are refused as damage, as the "short stage group" case shows.
    PlayerData& d = load("3,5,1234,7" + kTail);
    EXPECT_EQ(d.level_boss, 3);
    // 3 × 3 + 4.
    EXPECT_EQ(d.killCount_levelUp_boss, 13);
    EXPECT_EQ(d.CurKillCount_boss, 5);
    EXPECT_EQ(d.Money_Coin, n(1234));
    EXPECT_EQ(d.Money_Diamond, 7);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.CurKillCount, 0);
    EXPECT_EQ(d.killCount_levelUp, 3);
    EXPECT_EQ(d.LevelUpCoins, BigInt::zero);
    EXPECT_TRUE(d.isSfx && d.isMusic && d.isVibbation);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(PlayerDataTest, SevenGroupsLoadWithNoRebirths) {
    // Cutting kTail at its last bar takes the rebirth group away and leaves groups 1 to 6.
    const std::string seven = kTail.substr(0, kTail.rfind('|'));
    PlayerData& d = load("2,1,500,3,4,2,900,true,true,true" + seven);
    EXPECT_EQ(d.rebirthCount, 0);
    EXPECT_FLOAT_EQ(d.rebirthRate, 1.0f);
    // The rebirth level is 10 × rebirths + 15, so 15 without any.
    EXPECT_EQ(d.rebirthLevel, 15);
    EXPECT_EQ(d.level, 4);
    EXPECT_EQ(d.killCount_levelUp, 4);  // ceil(8 / 2)
    EXPECT_TRUE(errorLines().empty());
}

// A boss group without its seventh field has no firstEnter flag, so the load derives it from the
// stage kills. Stage 1 has a target of 7: with 7 kills the boss counts as already entered, with 6
// or 0 it does not.
TEST_F(PlayerDataTest, ASixFieldBossGroupIsFirstEnteredUnlessTheStageTargetIsReached) {
    struct Case {
        int stageKills;
        bool firstEnter;
    };
    for (Case c : {Case{7, false}, Case{6, true}, Case{0, true}}) {
        SCOPED_TRACE(c.stageKills);
        engine.reset();
        engine.emplace();
        PlayerData& d = load("1," + std::to_string(c.stageKills) +
                             ",0,45,1,0,0,true,true,true|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000,1.5"
                             "|0,60000,110000,30000,2430|0,660000,900000,330000,1000000,2000|0");
        EXPECT_EQ(d.infoboss.firstEnter, c.firstEnter);
    }
}

// The writer puts "True" and "False", but a load also takes "true" and "TRUE". Each text mixes
// true with false, so a field read from the wrong place would show.
TEST_F(PlayerDataTest, BooleansReadInAnyCase) {
    PlayerData& d = load("1,0,0,45,1,0,0,False,True,true" + kTail, "0,0,TRUE,false,False");
    EXPECT_FALSE(d.isSfx);
    EXPECT_TRUE(d.isMusic);
    EXPECT_TRUE(d.isVibbation);
    EXPECT_TRUE(d.isGuide);
    EXPECT_FALSE(d.Guid_premiumsDiamond);
    EXPECT_FALSE(d.usedGuid);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(PlayerDataTest, AStoredBossKeepsItsHitPointsAcrossLoads) {
    PlayerData& d = load({});
    std::string saved = d.SaveData();
    // Feeds each save into the next load. Were the boss's HP halved on every load, 330000 would
    // have shrunk to 41250 after three rounds.
    for (int i = 0; i < 3; ++i) saved = reload(saved, "0,0,true,true,true", "x").SaveData();
    EXPECT_EQ(PlayerData::instance().infoboss.HP, n(330000));
}

// Moves fields of all three records off their defaults through the game's own calls, then demands
// that the reloaded player writes identical texts.
TEST_F(PlayerDataTest, SaveThenLoadGivesBackTheSameTexts) {
    PlayerData& d = load({});
    // Rebirth comes first because it sets the coins to zero and the attributes back to level 1,
    // which would undo the steps after it.
    d.Rebirth();
    // Needs more than 32 bits, and pays for the four attribute purchases that follow.
    d.Money_Coin = n(5000000000);
    d.HpLevelUp();
    d.AtkLevelUp();
    d.CTRLevelUp();
    d.CTR_DMGLevelUp();
    // Seven kills reach the target of stage 1, so LevelUp_Boss below finds the stage complete.
    for (int i = 0; i < 7; ++i) {
        d.ChangeKillCount();
        d.ChangeKillCount_boss();
    }
    d.LevelUp_Boss();
    d.ChangeKillCount();
    d.infoboss.firstEnter = false;
    d.isMusic = false;
    d.GuideStep = 6;
    d.killCount_Guide = 2;
    d.isGuide = false;
    d.ChangeKillCount_boss();
    // The name holds both separators of the other records, which shows that it is stored whole and
    // never split.
    d.name = "Slap|Jack, 2nd";

    // Copied into strings of the test before reload, which does away with the player they came
    // from.
    const std::string player = d.SaveData();
    const std::string guide = d.SaveGuidData();
    const std::string name = d.SaveName();
    PlayerData& again = reload(player, guide, name);
    EXPECT_EQ(again.SaveData(), player);
    EXPECT_EQ(again.SaveGuidData(), guide);
    EXPECT_EQ(again.SaveName(), name);
    EXPECT_EQ(again.rebirthCount, 1);
    EXPECT_FLOAT_EQ(again.rebirthRate, 2.0f);
    EXPECT_TRUE(errorLines().empty());
}

namespace {

// One unusable text and the complaint it must cause. `key` says which record receives it, and
// `what` labels the failure output.
struct Damaged {
    const char* what;
    const char* key;
    std::string text;
    std::string named;  // what the error line must name
};

}  // namespace

// A record loads whole or not at all: one bad field sends that record back to its default, keeps
// the text under another key and logs a single line, while the other record loads as usual.
TEST_F(PlayerDataTest, ADamagedRecordIsKeptAndTheGameStartsFromItsDefault) {
    // Its seven numbers differ from the new player's, so a record that was partly applied before
    // its bad field was found would show in SaveData().
    const std::string g0 = "4,2,777,9,3,1,50,true,true,true";
    // Where withGroup is not used, a record is spliced from pieces of kTail; the space in
    // "|1,100000, 1.5" lets find() tell group 4 from group 1. The rows separate two failures:
    // "99999999999" and "1e39" do not fit their types and do not parse, while "2147483647",
    // "3.4e38" and "nan" parse and then fall outside the range. The bound of 300000004 for stage
    // kills is the target of the highest stage, 3 × 100000000 + 4.
    const std::vector<Damaged> cases = {
        {"short stage group", "Player", "4,2,777" + kTail, "Money_Diamond (group 0 field 3) is missing"},
        {"short attribute group", "Player", g0 + "|1,100000" + kTail.substr(kTail.find("|1,50000")),
         "HP.hp (group 1 field 2) is missing"},
        {"groups missing", "Player", g0 + "|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000,1.5",
         "infoEnemy.Count (group 5 field 0) is missing"},
        {"short boss group", "Player", g0 + kTail.substr(0, kTail.rfind("|0,66")) + "|0,660000,900000,330000,1|0",
         "infoboss.ATK (group 6 field 5) is missing"},
        {"non-numeric price", "Player", g0 + "|1,100000,150000|1,5OOOO,30000" + kTail.substr(kTail.find("|1,75")),
         "ATK.price (group 2 field 1) \"5OOOO\" does not parse"},
        {"non-numeric chance", "Player",
         g0 + kTail.substr(0, kTail.find("|1,75")) + "|1,75000,1%" + kTail.substr(kTail.find("|1,100000, 1.5")),
         "CTR._ctr (group 3 field 2) \"1%\" does not parse"},
        {"not a boolean", "Player", "4,2,777,9,3,1,50,true,yes,true" + kTail,
         "isMusic (group 0 field 8) \"yes\" does not parse"},
        {"empty group", "Player",
         g0 + kTail.substr(0, kTail.find("|1,75")) + "|" + kTail.substr(kTail.find("|1,100000, 1.5")),
         "CTR.level (group 3 field 0) \"\" does not parse"},
        {"empty rebirth group", "Player", g0 + kTail.substr(0, kTail.rfind('|')) + "|",
         "rebirthCount (group 7 field 0) \"\" does not parse"},
        {"level past int", "Player", "4,2,777,9,99999999999,1,50,true,true,true" + kTail,
         "level (group 0 field 4) \"99999999999\" does not parse"},
        {"infinite critical damage", "Player", withGroup(g0 + kTail, 4, "1,100000,inf"),
         "CTR_DMG._CtrDmg (group 4 field 2) \"inf\" is outside [0, 1e+07]"},
        {"critical damage too large to multiply by", "Player", withGroup(g0 + kTail, 4, "1,100000,3.4e38"),
         "CTR_DMG._CtrDmg (group 4 field 2) \"3.4e38\" is outside [0, 1e+07]"},
        {"critical damage past float", "Player", withGroup(g0 + kTail, 4, "1,100000,1e39"),
         "CTR_DMG._CtrDmg (group 4 field 2) \"1e39\" does not parse"},
        {"negative critical damage", "Player", withGroup(g0 + kTail, 4, "1,100000,-1.5"),
         "CTR_DMG._CtrDmg (group 4 field 2) \"-1.5\" is outside [0, 1e+07]"},
        {"critical chance not a number", "Player", withGroup(g0 + kTail, 3, "1,75000,nan"),
         "CTR._ctr (group 3 field 2) \"nan\" is outside [0, 1]"},
        {"critical chance above one", "Player", withGroup(g0 + kTail, 3, "1,75000,1.5"),
         "CTR._ctr (group 3 field 2) \"1.5\" is outside [0, 1]"},
        {"stage at the int limit", "Player", withGroup(g0 + kTail, 0, "2147483647,2,777,9,3,1,50,true,true,true"),
         "level_boss (group 0 field 0) \"2147483647\" is outside [1, 100000000]"},
        {"stage zero", "Player", withGroup(g0 + kTail, 0, "0,2,777,9,3,1,50,true,true,true"),
         "level_boss (group 0 field 0) \"0\" is outside [1, 100000000]"},
        {"stage kills past any target", "Player", withGroup(g0 + kTail, 0, "4,300000005,777,9,3,1,50,true,true,true"),
         "CurKillCount_boss (group 0 field 1) \"300000005\" is outside [0, 300000004]"},
        {"level at the int limit", "Player", withGroup(g0 + kTail, 0, "4,2,777,9,2147483647,1,50,true,true,true"),
         "level (group 0 field 4) \"2147483647\" is outside [1, 100000000]"},
        {"negative kills", "Player", withGroup(g0 + kTail, 0, "4,2,777,9,3,-1,50,true,true,true"),
         "CurKillCount (group 0 field 5) \"-1\" is outside [0, 100000000]"},
        {"attribute level zero", "Player", withGroup(g0 + kTail, 1, "0,100000,150000"),
         "HP.level (group 1 field 0) \"0\" is outside [1, 100000000]"},
        {"attribute level at the int limit", "Player", withGroup(g0 + kTail, 3, "2147483647,75000,0.01"),
         "CTR.level (group 3 field 0) \"2147483647\" is outside [1, 100000000]"},
        {"opponent kills at the int limit", "Player", withGroup(g0 + kTail, 5, "2147483647,60000,110000,30000,2430"),
         "infoEnemy.Count (group 5 field 0) \"2147483647\" is outside [0, 100000000]"},
        {"negative boss count", "Player", withGroup(g0 + kTail, 6, "-3,660000,900000,660000,1000000,2000,true"),
         "infoboss.Count (group 6 field 0) \"-3\" is outside [0, 100000000]"},
        {"rebirths past what a record holds", "Player", withGroup(g0 + kTail, 7, "1000001"),
         "rebirthCount (group 7 field 0) \"1000001\" is outside [0, 1000000]"},
        {"a negative opponent's coin", "Player", withGroup(g0 + kTail, 5, "0,60000,110000,-03000,2430"),
         "infoEnemy.Coin (group 5 field 3) \"-03000\" is below 0"},
        {"a negative boss coin", "Player", withGroup(g0 + kTail, 6, "0,660000,900000,660000,-1,2000,true"),
         "infoboss.Coin (group 6 field 4) \"-1\" is below 0"},
        {"a negative coin waiting", "Player", g0 + kTail + "|100,-5",
         "coinsWaiting (group 8 field 1) \"-5\" is below 0"},
        {"a coin waiting that is no number", "Player", g0 + kTail + "|100,5x",
         "coinsWaiting (group 8 field 1) \"5x\" does not parse"},
        {"an empty waiting group", "Player", g0 + kTail + "|", "coinsWaiting (group 8 field 0) \"\" does not parse"},
        {"more coins waiting than a record holds", "Player",
         g0 + kTail + "|" +
             [] {
                 // The list starts with one coin and the loop adds kMaxCoinsWaiting more, so it is
                 // exactly one longer than a record may hold.
                 std::string list = "1";
                 for (size_t i = 1; i <= PlayerData::kMaxCoinsWaiting; ++i) list += ",1";
                 return list;
             }(),
         "coinsWaiting (group 8) holds more than 1000 pickups"},
        {"negative guide step", "Guide", "-1,2,true,true,true", "GuideStep (field 0) \"-1\" is outside [0, 100000000]"},
        {"short guide", "Guide", "3,2,true", "Guid_premiumsDiamond (field 3) is missing"},
        {"non-numeric guide", "Guide", "three,2,true,true,true", "GuideStep (field 0) \"three\" does not parse"},
        {"empty guide fields", "Guide", ",,,,", "GuideStep (field 0) \"\" does not parse"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine.emplace();
        const bool player = std::string(c.key) == "Player";
        // The other record gets a valid text that is not the default, so its survival can be told
        // from a reset.
        PlayerData& d = player ? load(c.text, "5,5,false,false,false") : load(g0 + kTail, c.text);

        const std::vector<std::string> errors = errorLines();
        // An ASSERT, because the lines below index the first error.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 tests for a prefix: the line has to begin with the name of the
        // damaged record.
        EXPECT_EQ(errors[0].rfind(std::string(c.key) + " record", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_EQ(prefs().getString(std::string(c.key) + ".unreadable"), c.text);
        EXPECT_EQ(prefs().getString(c.key), c.text) << "the entry itself stays until the next save";
        if (player) {
            // Compares the whole saved text, so a single field left over from the damaged record
            // would fail here.
            EXPECT_EQ(d.SaveData(), kDefaultSaved);
            EXPECT_EQ(d.CurHp, n(150000));
            EXPECT_EQ(d.SaveGuidData(), "5,5,False,False,False") << "the other record still loads";
        } else {
            EXPECT_EQ(d.SaveGuidData(), "0,0,True,True,True");
            EXPECT_EQ(d.level_boss, 4) << "the other record still loads";
        }
    }
}

// The key exists but holds a number. That differs from a missing entry: the value is kept as text
// and an error is logged, although the player starts from the same defaults.
TEST_F(PlayerDataTest, AnEntryStoredAsAnotherKindIsKeptAndTheGameStartsFromItsDefault) {
    struct Case {
        const char* key;
        // Writes the entry through the typed setter, which load() cannot do because it stores
        // texts.
        std::function<void(eng::Prefs&)> store;
        std::string kept, named;
    };
    const std::vector<Case> cases = {
        {"Player", [](eng::Prefs& p) { p.setInt("Player", 5); }, "5", "stored as an int, not as a text"},
        {"Guide", [](eng::Prefs& p) { p.setFloat("Guide", 2.5f); }, "2.5", "stored as a float, not as a text"},
        {"name", [](eng::Prefs& p) { p.setInt("name", 42); }, "42", "stored as an int, not as a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine.reset();
        engine.emplace();
        c.store(prefs());
        // With no arguments load() leaves the entry just stored in place and only runs Init. The
        // other two entries are missing, which causes no error of its own.
        PlayerData& d = load({});
        const std::vector<std::string> errors = errorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.named), std::string::npos) << errors[0];
        EXPECT_EQ(prefs().getString(std::string(c.key) + ".unreadable"), c.kept);
        EXPECT_EQ(d.SaveData(), kDefaultSaved);
        EXPECT_EQ(d.SaveGuidData(), "0,0,True,True,True");
        EXPECT_EQ(d.name, "Thwacko");
    }
}

TEST_F(PlayerDataTest, CountsStopAtTheLargestALoadAcceptsSoThatEverySaveLoadsBack) {
    // The same number as RecordField::kMaxCount, the highest count a load accepts. Counting one
    // further would save a record that the next load refuses.
    const std::string max = "100000000";
    std::string record = withGroup(kDefaultSaved, 0, max + ",0,0,45," + max + "," + max + ",0,true,true,true");
    record = withGroup(record, 1, max + ",100000,150000");
    record = withGroup(record, 2, max + ",50000,30000");
    record = withGroup(record, 3, max + ",75000,0.01");
    record = withGroup(record, 4, max + ",100000,1.5");
    record = withGroup(record, 5, max + ",60000,110000,30000,2430");
    record = withGroup(record, 6, max + ",660000,900000,660000,1000000,2000,true");
    record = withGroup(record, 7, "1000000");
    PlayerData& d = load(record, max + "," + max + ",true,true,true");
    // The limit itself is a valid value, so this record has to load without complaint before the
    // calls below push against it.
    ASSERT_TRUE(errorLines().empty());

    // Far above the four prices together (325000), so a level that stays put does so because of
    // the limit and not for want of coins.
    d.Money_Coin = n(1000000000);
    d.HpLevelUp();
    d.AtkLevelUp();
    d.CTRLevelUp();
    d.CTR_DMGLevelUp();
    d.ChangeKillCount();
    d.ChangeKillCount_boss();
    d.LevelUp_Boss();
    // Sets the level's kills back to 0, and the kill on the next line makes them 1. That is why
    // CurKillCount ends at 1 and not at the limit.
    d.LevelUp(false);
    d.ChangeKillCount();
    d.Rebirth();  // at the highest count a record holds: nothing happens
    // The balance is 45, so adding the largest int must stop at that int instead of overflowing;
    // the further diamond must change nothing.
    d.ChangeDiamond(std::numeric_limits<int>::max(), true);
    d.ChangeDiamond(1, true);

    EXPECT_EQ(d.HP.level, RecordField::kMaxCount);
    EXPECT_EQ(d.CTR.level, RecordField::kMaxCount);
    EXPECT_FLOAT_EQ(d.CTR._ctr, 1.0f) << "every hit is already critical";
    EXPECT_EQ(d.infoEnemy.Count, RecordField::kMaxCount);
    EXPECT_EQ(d.infoboss.Count, RecordField::kMaxCount);
    EXPECT_EQ(d.level_boss, RecordField::kMaxCount);
    EXPECT_EQ(d.level, RecordField::kMaxCount);
    EXPECT_EQ(d.CurKillCount, 1);
    EXPECT_EQ(d.rebirthCount, 1000000);
    EXPECT_EQ(d.Money_Diamond, std::numeric_limits<int>::max());

    const std::string saved = d.SaveData();
    const std::string guide = d.SaveGuidData();  // the record is d's own text, gone with d
    // Closes the circle: the record written at the limits loads again and yields the same text.
    EXPECT_EQ(reload(saved, guide, "x").SaveData(), saved);
    EXPECT_TRUE(errorLines().empty());
}

// The engine stays the same through all steps, so the copies kept by earlier loads are still there
// when the next damaged text arrives.
TEST_F(PlayerDataTest, EveryDamagedTextIsKeptBesideTheOnesKeptBeforeAndTheSameTextOnce) {
    struct Step {
        std::string text;
        std::string keptUnder;  // what the error line names
        std::string replaced;   // an older kept text it had to give up, if any
    };
    // Coming back to a text that is already kept reuses its place, so the third and fourth steps
    // take no new one.
    std::vector<Step> steps = {{"first|damage", "Player.unreadable", ""},
                               {"second|damage", "Player.unreadable.2", ""},
                               {"first|damage", "Player.unreadable", ""},
                               {"second|damage", "Player.unreadable.2", ""}};
    for (int i = 3; i <= 8; ++i)
        steps.push_back({"damage " + std::to_string(i), "Player.unreadable." + std::to_string(i), ""});
    // Past the last place the newest takes it, and the line says what went.
    steps.push_back({"damage 9", "Player.unreadable.8", "damage 8"});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        load(s.text);
        const auto errors = errorLines();
        // Exactly one line a step, since the lines of the step before were already taken from the
        // log.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("kept under \"" + s.keptUnder + "\""), std::string::npos) << errors[0];
        // The word may appear only when an older copy was overwritten; in the other steps its
        // absence is what passes.
        EXPECT_EQ(errors[0].find("replaced") != std::string::npos, !s.replaced.empty()) << errors[0];
        if (!s.replaced.empty()) {
            EXPECT_NE(errors[0].find(s.replaced), std::string::npos) << errors[0];
        }
        EXPECT_EQ(prefs().getString(s.keptUnder), s.text);
    }
    // The first two copies outlast the overflow: giving way is left to the eighth place.
    EXPECT_EQ(prefs().getString("Player.unreadable"), "first|damage");
    EXPECT_EQ(prefs().getString("Player.unreadable.2"), "second|damage");
    // There are eight places, the bare key and the suffixes 2 to 8, so a ninth is never opened.
    EXPECT_FALSE(prefs().hasKey("Player.unreadable.9"));
}

TEST_F(PlayerDataTest, CoinsWaitingOnTheFloorSaveAndLoadWithTheBalance) {
    // A clear floor writes the eight groups an older game wrote, and an older record loads with none waiting.
    EXPECT_TRUE(load({}).coinsWaiting.empty());
    EXPECT_EQ(data().SaveData(), kDefaultSaved);

    // Group 8 is an optional list of amounts. The last one is far beyond 64 bits, so coins waiting
    // need the same big numbers as the balance.
    const std::string waiting = kDefaultSaved + "|100,200,300000000000000000000000000000";
    PlayerData& d = reload(waiting, "0,0,true,true,true", "x");
    ASSERT_TRUE(errorLines().empty());
    EXPECT_EQ(d.coinsWaiting,
              (std::vector<BigInt>{n(100), n(200), BigInt(std::string_view("300000000000000000000000000000"))}));
    EXPECT_EQ(d.SaveData(), waiting) << "not yet handed to the pickups, they are saved as loaded";

    // What the pickups report comes after them; a pickup worth nothing is no coin.
    std::vector<BigInt> pickups = {n(7), BigInt::zero, n(8)};
    // Captures the vector by reference, so the later changes to pickups are what the next
    // SaveData() gathers.
    d.pickupsWaiting = [&pickups](std::vector<BigInt>& out) { out.insert(out.end(), pickups.begin(), pickups.end()); };
    // The zero between 7 and 8 leaves no gap in the list.
    EXPECT_EQ(d.SaveData(), waiting + ",7,8");
    d.coinsWaiting.clear();
    pickups = {BigInt::zero};
    // With nothing loaded and only a worthless pickup, group 8 is left out altogether and not
    // written empty, since a load refuses an empty one.
    EXPECT_EQ(d.SaveData(), kDefaultSaved);

    // Past what a record holds the last place takes the rest: nothing is lost and the save loads back.
    pickups.assign(PlayerData::kMaxCoinsWaiting + 500, n(3));
    // 1500 pickups of 3 go into 1000 places: 999 hold 3 each and the last holds 501 × 3 = 1503,
    // which together make the 4500 checked below.
    const std::string many = d.SaveData();
    // From here on d no longer refers to a living player; the new one has no pickupsWaiting
    // callback and knows the coins from the record alone.
    PlayerData& again = reload(many, "0,0,true,true,true", "x");
    ASSERT_TRUE(errorLines().empty());
    ASSERT_EQ(again.coinsWaiting.size(), PlayerData::kMaxCoinsWaiting);
    BigInt sum;
    for (const BigInt& c : again.coinsWaiting) sum = sum + c;
    EXPECT_EQ(sum, n(3 * static_cast<std::int64_t>(PlayerData::kMaxCoinsWaiting + 500)));

    // A rebirth voids them, as it voids the pickups on the floor.
    again.Rebirth();
    EXPECT_TRUE(again.coinsWaiting.empty());
    // A waiting group would begin with "|3," here, and no other group of the record does.
    EXPECT_EQ(again.SaveData().find("|3,"), std::string::npos);
}

TEST_F(PlayerDataTest, AnyTextIsAName) {
    // A name has no fields to parse, so separators are ordinary characters. A single space counts
    // as a name, unlike the empty text, which gives the default.
    for (const std::string name : {"A|b,c", " ", "1,2,3"}) {
        engine.reset();
        engine.emplace();
        EXPECT_EQ(load({}, {}, name).name, name);
        EXPECT_TRUE(errorLines().empty());
    }
}

// The coins gathered during a level are paid when it ends, three times over when the flag is set:
// 17400 or 3 × 17400 = 52200.
TEST_F(PlayerDataTest, LevelUpPaysTheGatheredCoinsOnceOrThriceAndStartsTheNextLevel) {
    struct Case {
        bool ads;
        std::int64_t paid;
    };
    for (Case c : {Case{false, 17400}, Case{true, 52200}}) {
        SCOPED_TRACE(c.ads);
        engine.reset();
        engine.emplace();
        PlayerData& d = load({});
        d.ChangeKillCount();  // 30000 x 0.58
        ASSERT_EQ(d.LevelUpCoins, n(17400));
        std::vector<std::string> raised;
        // Writes both events into one list, so their order is checked along with their number and
        // content.
        MgrMsg::ChangeCoin.add([&](const BigInt& coin, bool add) {
            raised.push_back("coin " + coin.SaveStr() + (add ? "+" : "-"));
        });
        MgrMsg::ChangeKillCount.add([&] { raised.push_back("kills"); });
        d.LevelUp(c.ads);
        EXPECT_EQ(d.Money_Coin, n(c.paid));
        EXPECT_EQ(d.LevelUpCoins, BigInt::zero);
        EXPECT_EQ(d.CurKillCount, 0);
        EXPECT_EQ(d.level, 2);
        EXPECT_EQ(d.killCount_levelUp, 3);  // ceil(6 / 2)
        // The tripled reward arrives as one coin event for the full amount, and it comes before
        // the kill counter's event.
        EXPECT_EQ(raised, (std::vector<std::string>{"coin " + std::to_string(c.paid) + "+", "kills"}));
        // The second call takes the level from 2 to 3, the first place where the target grows: (3
        // + 4) / 2 = 3.5 is rounded up to 4.
        d.LevelUp(false);
        EXPECT_EQ(d.killCount_levelUp, 4);  // ceil(7 / 2)
    }
}

TEST_F(PlayerDataTest, AnAttributeCostsExactlyItsPrice) {
    // `buy` points to the member function under test and `level` reads the matching attribute, so
    // one loop body serves all four.
    struct Case {
        const char* what;
        void (PlayerData::*buy)();
        std::int64_t price;
        int (*level)(const PlayerData&);
    };
    const std::vector<Case> cases = {
        {"HP", &PlayerData::HpLevelUp, 100000, [](const PlayerData& d) { return d.HP.level; }},
        {"ATK", &PlayerData::AtkLevelUp, 50000, [](const PlayerData& d) { return d.ATK.level; }},
        {"CTR", &PlayerData::CTRLevelUp, 75000, [](const PlayerData& d) { return d.CTR.level; }},
        {"CTR_DMG", &PlayerData::CTR_DMGLevelUp, 100000, [](const PlayerData& d) { return d.CTR_DMG.level; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine.emplace();
        PlayerData& d = load({});
        int coinEvents = 0;
        MgrMsg::ChangeCoin.add([&](const BigInt&, bool) { ++coinEvents; });

        // One coin short: the purchase must leave level and balance alone and raise no event.
        d.Money_Coin = n(c.price - 1);
        (d.*c.buy)();
        EXPECT_EQ(c.level(d), 1);
        EXPECT_EQ(d.Money_Coin, n(c.price - 1));
        EXPECT_EQ(coinEvents, 0);

        // Exactly the price is enough and brings the balance to zero.
        d.Money_Coin = n(c.price);
        (d.*c.buy)();
        EXPECT_EQ(c.level(d), 2);
        EXPECT_EQ(d.Money_Coin, BigInt::zero);
        EXPECT_EQ(coinEvents, 1);
    }
}

TEST_F(PlayerDataTest, KillsGrowTheOpponentsCoinsUntilTheBossIsDueThenRaiseCreatBoss) {
    PlayerData& d = load({});
    int stageEvents = 0, bossEvents = 0;
    MgrMsg::ChangeKillCount_Boss.add([&] { ++stageEvents; });
    MgrMsg::CreatBoss.add([&] { ++bossEvents; });

    d.ChangeKillCount();
    EXPECT_EQ(d.CurKillCount, 1);
    EXPECT_EQ(d.killCount_Guide, 1);
    d.ChangeKillCount_boss();
    EXPECT_EQ(d.CurKillCount_boss, 1);
    // 30000 × 1.145 = 34350.
    EXPECT_EQ(d.infoEnemy.Coin, n(34350));  // x 1.145
    EXPECT_EQ(stageEvents, 1);

    // One kill below stage 1's target of 7, so the first pass of the loop reaches it and the
    // second goes against it.
    d.CurKillCount_boss = 6;
    const BigInt coin = d.infoEnemy.Coin;
    for (int kill = 0; kill < 2; ++kill) {
        // With the target reached, a kill raises CreatBoss and nothing else: the counter stays at
        // 7, the opponent's coins stop growing, and ChangeKillCount_Boss is not raised.
        d.ChangeKillCount_boss();
        EXPECT_EQ(d.CurKillCount_boss, 7);
        EXPECT_EQ(d.infoEnemy.Coin, coin);
    }
    EXPECT_EQ(bossEvents, 2);
    EXPECT_EQ(stageEvents, 1);
}

TEST_F(PlayerDataTest, ABossWinStartsTheNextStage) {
    PlayerData& d = load({});
    // The state a boss fight starts from: the target of stage 1 is reached.
    d.CurKillCount_boss = 7;
    int stageEvents = 0;
    MgrMsg::ChangeKillCount_Boss.add([&] { ++stageEvents; });
    d.LevelUp_Boss();
    EXPECT_EQ(d.level_boss, 2);
    // 3 × 2 + 4.
    EXPECT_EQ(d.killCount_levelUp_boss, 10);
    EXPECT_EQ(d.CurKillCount_boss, 0);
    EXPECT_EQ(d.infoboss.HP, n(900000));
    EXPECT_EQ(d.infoEnemy.HP, n(170000));
    EXPECT_EQ(stageEvents, 1);
}

TEST_F(PlayerDataTest, RebirthFromZeroDoublesTheOpponentsRewardsKeepsDiamondsSettingsAndGuideAndHeals) {
    PlayerData& d = load({});
    // Moves fields off their start values, so those that a rebirth resets can be told from those
    // it has to keep.
    d.level = 20;
    d.level_boss = 6;
    d.Money_Coin = n(999999);
    d.Money_Diamond = 77;
    d.CurHp = n(12345);
    d.GuideStep = 9;
    d.isSfx = false;
    d.ATK.LevelUp();
    d.infoboss.LevelUp();
    d.Rebirth();

    EXPECT_EQ(d.rebirthCount, 1);
    EXPECT_FLOAT_EQ(d.rebirthRate, 2.0f);
    // 10 × 1 + 15.
    EXPECT_EQ(d.rebirthLevel, 25);
    // The starting rewards, 30000 and 1000000, times 2^1.
    EXPECT_EQ(d.infoEnemy.Coin, n(60000));
    EXPECT_EQ(d.infoboss.Coin, n(2000000));
    // The boss had been levelled up above, so this shows that it is back at its first stage.
    EXPECT_EQ(d.infoboss.HP, n(330000));
    EXPECT_EQ(d.Money_Diamond, 77);
    EXPECT_EQ(d.Money_Coin, BigInt::zero);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.level_boss, 1);
    EXPECT_EQ(d.killCount_levelUp_boss, 7);
    EXPECT_EQ(d.ATK.level, 1);
    EXPECT_EQ(d.CurHp, d.HP.hp) << "full health at the start's maximum";
    EXPECT_EQ(d.GuideStep, 9);
    EXPECT_FALSE(d.isSfx) << "the player's settings stay theirs";

    const auto& events = eng::platform::Analytics::instance().events();
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Prestige");
    // "count" is the number after the rebirth, but "level" is the one reached before it, so the
    // level has to be read before it is reset to 1.
    EXPECT_EQ(events.back().params.toJson().dump(), R"({"count":1,"level":20})");
}

TEST_F(PlayerDataTest, RebirthDoublesRewardsExactlyPastWhatAFloatHolds) {
    // From 119 rebirths on the float multiplier times a thousandth is no longer finite.
    for (int before : {0, 118, 127, 150, 4000}) {
        // The first load runs on the fixture's engine and the later ones on the engine left by
        // reload at the end of the previous pass.
        SCOPED_TRACE("rebirths before: " + std::to_string(before));
        PlayerData& d = load(withGroup(kDefaultSaved, 7, std::to_string(before)));
        d.Rebirth();
        ASSERT_EQ(d.rebirthCount, before + 1);
        const unsigned long exponent = static_cast<unsigned long>(before + 1);
        // The expected rewards are computed in whole numbers with GMP, so they stay exact where
        // the float rate would round or become infinite.
        mpz_class enemy = 30000, boss = 1000000;
        // Multiplies by 2^exponent: with no rebirths before, the exponent is 1 and 30000 becomes
        // 60000.
        mpz_mul_2exp(enemy.get_mpz_t(), enemy.get_mpz_t(), exponent);
        mpz_mul_2exp(boss.get_mpz_t(), boss.get_mpz_t(), exponent);
        EXPECT_EQ(d.infoEnemy.Coin, BigInt(enemy));
        EXPECT_EQ(d.infoboss.Coin, BigInt(boss));
        EXPECT_EQ(d.rebirthLevel, 10 * (before + 1) + 15);
        const std::string saved = d.SaveData();
        const std::string guide = d.SaveGuidData();  // the record is d's own text, gone with d
        // At 4001 rebirths the rewards run to over 1200 digits, and they have to survive being
        // written and read like small ones.
        EXPECT_EQ(reload(saved, guide, "x").SaveData(), saved);
    }
}

TEST_F(PlayerDataTest, MapGainForEveryStageRange) {
    struct Range {
        // Both ends belong to the range. The ranges follow each other from stage 1 to 46 without a
        // gap, so each change of gain is checked on both sides.
        int first, last;
        float gain;
    };
    const std::vector<Range> table = {{1, 1, 2},      {2, 4, 4},       {5, 7, 6},       {8, 10, 8},  {11, 14, 10},
                                      {15, 18, 12.5}, {19, 19, 15},    {20, 22, 15.5},  {23, 23, 17.5},
                                      {24, 28, 18},   {29, 34, 20},    {35, 40, 22.5},  {41, 46, 25}};
    PlayerData& d = load({});
    for (const Range& r : table)
        for (int b = r.first; b <= r.last; ++b) {
            // The gain is derived from the stage at the time of the call, so setting the field is
            // enough.
            d.level_boss = b;
            EXPECT_FLOAT_EQ(d.GetMapGain(), r.gain) << "stage " << b;
        }
}

namespace {

// A store on disk, so that a flush can be seen from a second store on the same file.
struct SaveTriggerTest : ::testing::Test {
    // Declared ahead of path, which is built from it: members are initialised in the order of
    // declaration.
    ScratchDir scratch{"player-triggers"};
    std::string path = (scratch.path() / "save.db").string();
    // Left empty here, because the engine can be built only when SetUp has put the path into its
    // config.
    std::optional<eng::Engine> engine;
    int flushes = 0;

    void SetUp() override {
        // A file left by an earlier run would be loaded as a saved game.
        std::filesystem::remove(path);
        eng::EngineConfig config;
        config.prefsPath = path;
        engine.emplace(config);
        // The hook is told the number of the statement, and counting number 1 alone makes a flush
        // count once however many statements it runs.
        engine->prefs().setFlushHook([this](int statement) {
            if (statement == 1) ++flushes;
            return true;
        });
    }
    // Ends the engine while the counter its hook writes to and the scratch folder still exist.
    void TearDown() override { engine.reset(); }

    // Runs the real start-up: Main is added and one tick lets it finish. A failed ASSERT in here
    // leaves boot() but not the test that called it.
    void boot() {
        engine->createObject("Main")->addComponent<Main>();
        engine->tick(1.0f / 60);
        ASSERT_TRUE(Main::inited);
    }
    // An event is only queued by pushApp; the tick delivers it.
    void app(eng::AppEvent e) {
        engine->input().pushApp(e);
        engine->tick(1.0f / 60);
    }
    // What the file holds, read through a store of its own.
    std::string onDisk(const char* key) {
        // Being a separate store, it sees what was flushed to the file and not what the engine's
        // prefs still hold in memory.
        eng::Prefs disk(path);
        return disk.getString(key);
    }
};

}  // namespace

TEST_F(SaveTriggerTest, FocusLossAndPauseSaveOnlyOnceStartUpHasFinished) {
    // The saver and the player exist here without Main, so the events below arrive while start-up
    // is still unfinished.
    CtrPersistence::instance();
    PlayerData::instance().Init();
    app(eng::AppEvent::Blur);
    app(eng::AppEvent::Pause);
    EXPECT_EQ(flushes, 0);
    // The early events did not even put a record into the store's memory, where a later flush
    // would have carried it to disk.
    EXPECT_FALSE(engine->prefs().hasKey("Player"));

    boot();
    // Changed after boot(), because start-up loads the player and would overwrite values set
    // earlier.
    PlayerData::instance().Money_Diamond = 50;
    PlayerData::instance().name = "Bob";
    app(eng::AppEvent::Focus);
    app(eng::AppEvent::Resume);
    EXPECT_EQ(flushes, 0) << "gaining focus or resuming saves nothing";

    app(eng::AppEvent::Blur);
    // One flush carries all three records, as the reads of the file below show.
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(onDisk("Player"), PlayerData::instance().SaveData());
    // The nine characters cover stage, stage kills, coins and diamonds, the last being the value
    // just changed.
    EXPECT_EQ(onDisk("Player").substr(0, 9), "1,0,0,50,");
    EXPECT_EQ(onDisk("Guide"), "0,0,True,True,True");
    EXPECT_EQ(onDisk("name"), "Bob");

    // A new value, so that the second save can be told from the first on disk.
    PlayerData::instance().Money_Diamond = 51;
    app(eng::AppEvent::Pause);
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(onDisk("Player").substr(0, 9), "1,0,0,51,");
}

// Quitting differs from losing focus: there is no later chance to save, so it writes even while
// Main::inited is false.
TEST_F(SaveTriggerTest, QuitSavesEvenBeforeStartUpHasFinished) {
    CtrPersistence::instance();
    PlayerData::instance().Init();
    ASSERT_FALSE(Main::inited);
    engine->notifyQuit();
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(onDisk("Player"), kDefaultSaved);
    EXPECT_EQ(onDisk("name"), "Thwacko");
}

TEST_F(SaveTriggerTest, SingleRecordSavesWaitForTheNextFlush) {
    boot();
    // Saving one record by key puts its text into the store's memory and leaves the disk alone,
    // which is why the engine's prefs show it while the file has none.
    CtrPersistence::instance()->save("Player");
    CtrPersistence::instance()->save("name");
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(onDisk("Player"), "");
    EXPECT_EQ(engine->prefs().getString("Player"), kDefaultSaved);
}

TEST_F(SaveTriggerTest, StartUpLoadsTheRecordsTheLastRunSaved) {
    // A short stage group of four fields, set before boot() so that start-up finds it. The entries
    // need no flush, since the same store is read.
    engine->prefs().setString("Player", "5,3,1000,12" + kTail);
    engine->prefs().setString("name", "Zed");
    boot();
    EXPECT_EQ(PlayerData::instance().level_boss, 5);
    EXPECT_EQ(PlayerData::instance().Money_Diamond, 12);
    EXPECT_EQ(PlayerData::instance().name, "Zed");
    // Start-up itself creates the saver; this test never asked for it.
    EXPECT_NE(engine->find("CtrPersistence"), nullptr);
}

TEST_F(SaveTriggerTest, ARecordOfAKindTheStoreDoesNotKnowIsKeptAndTheNextSaveWritesText) {
    // Closes the store, so that the file can be prepared from outside and opened anew.
    engine.reset();
    {
        // Makes a file with a prefs table for the INSERT below; the end of the block closes this
        // store before SQLite opens the file directly.
        eng::Prefs p(path);
        p.setString("name", "Zed");
        ASSERT_TRUE(p.flush());
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Writes past the store's typed setters, as they offer no way to produce a kind it does not
    // know.
    sqlite3_exec(db, "INSERT INTO prefs VALUES ('Player', 9, '5,3,1000,12')", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    eng::EngineConfig config;
    config.prefsPath = path;
    // This second engine has no flush hook, so the test checks the file's content and not the
    // counter.
    engine.emplace(config);

    boot();
    EXPECT_EQ(engine->prefs().getString("Player.unreadable"), "5,3,1000,12");
    EXPECT_EQ(PlayerData::instance().level_boss, 1);
    // The name in the same file is still read, so one entry of unknown kind does not spoil its
    // neighbours.
    EXPECT_EQ(PlayerData::instance().name, "Zed");
    engine->notifyQuit();
    // The save replaces the odd entry with an ordinary text, and the copy kept at start-up reaches
    // the disk with it.
    EXPECT_EQ(onDisk("Player"), kDefaultSaved);
    EXPECT_EQ(onDisk("Player.unreadable"), "5,3,1000,12");
}
