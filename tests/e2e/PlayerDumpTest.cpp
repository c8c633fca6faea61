/*
 * Checks what a player's records hold in memory and in the store at set moments: a new game, a
 * loss of focus, a quit, a damaged record and a skipped tutorial. Scripts print one JSON value per
 * query, which the tests read by position. The prefs tool fills the store before a run and reads
 * it after, so the saved text is checked from outside the game.
 */
#include "tests/e2e/E2eFixture.h"

namespace {

class PlayerDumpTest : public E2eTest {};

const char* kNewPlayer =
    "1,0,0,45,1,0,0,True,True,True|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000,1.5"
    "|0,60000,110000,30000,2430|0,660000,900000,330000,1000000,2000,True|0";

// Seven commands give five outputs, as frames and app blur print nothing. Player is queried twice,
// before and after the blur, so the store must change between out[1] and out[4] without a quit.
TEST_F(PlayerDumpTest, ANewPlayerShowsInDumpAndReachesTheStoreOnFocusLoss) {
    std::string store = path("store.db");
    BinaryRun run = script("frames 1\ndump\nrecord Player\nrecord Guide\nrecord name\napp blur\nrecord Player\n",
                           "--prefs '" + store + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 5u);
    const nlohmann::json& d = out[0];
    // Coins and hit points are compared as JSON strings, diamonds and levels as numbers; a change
    // of JSON type fails here even if the digits agree.
    EXPECT_EQ(d["coins"], "0");
    EXPECT_EQ(d["levelUpCoins"], "0");
    EXPECT_EQ(d["diamonds"], 45);
    EXPECT_EQ(d["level"], 1);
    EXPECT_EQ(d["levelBoss"], 1);
    EXPECT_EQ(d["curKillCount"], 0);
    EXPECT_EQ(d["curKillCountBoss"], 0);
    EXPECT_EQ(d["curHp"], "150000");
    EXPECT_EQ(d["rebirthCount"], 0);

    EXPECT_EQ(out[1]["memory"], kNewPlayer);
    EXPECT_EQ(out[1]["stored"], nullptr) << "nothing is saved before the focus goes";
    EXPECT_EQ(out[2]["memory"], "0,0,True,True,True");
    EXPECT_EQ(out[3]["memory"], "Thwacko");
    EXPECT_EQ(out[4]["stored"], kNewPlayer);
}

// The text that can't be parsed moves to Player.unreadable while the game starts a new player.
// Without that second key the quit save, which writes Player, would destroy the old text.
TEST_F(PlayerDumpTest, ADamagedStoredRecordIsKeptAcrossTheQuitSave) {
    std::string store = path("store.db");
    ASSERT_EQ(slap("prefs '" + store + "' set Player 'not|a|record'").status, 0);
    BinaryRun run = script("frames 1\nrecord Player.unreadable\n", "--prefs '" + store + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.json().at(0)["stored"], "not|a|record");
    EXPECT_EQ(slap("prefs '" + store + "' get Player.unreadable").out, "not|a|record\n");
    EXPECT_EQ(slap("prefs '" + store + "' get Player").out, std::string(kNewPlayer) + "\n");
}

TEST_F(PlayerDumpTest, SkippingTheTutorialMarksItFinishedAndKeepsTheRestOfTheSave) {
    std::string store = path("store.db");
    ASSERT_EQ(slap("prefs '" + store + "' set name Slappy").status, 0);
    BinaryRun run = script("frames 1\nrecord Guide\nrecord name\n", "--skip-tutorial --prefs '" + store + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    // A new game has "0,0,True,True,True" here, so this shows the flag's effect on a store that
    // had no Guide record.
    EXPECT_EQ(out.at(0)["memory"], "16,0,False,False,True");
    EXPECT_EQ(out.at(1)["memory"], "Slappy");
    EXPECT_EQ(slap("prefs '" + store + "' get Guide").out, "16,0,False,False,True\n") << "the quit save keeps it";
}

}  // namespace
