// Coins on the floor through the real binary and a store on disk: a boss reward
// quit before it lands is on the floor at the next start and pays once.
#include "tests/e2e/E2eFixture.h"
#include "tests/game/DuelRecord.h"

#include <string>

using nlohmann::json;

namespace {

long long number(const json& j) { return std::stoll(j.get<std::string>()); }

long long pickupSum(const json& dump) {
    long long sum = 0;
    for (const json& p : dump["pickups"]) sum += number(p["coin"]);
    return sum;
}

class CoinsWaitingScriptTest : public E2eTest {
protected:
    std::string store() const { return path("store.db"); }
    BinaryRun run(const std::string& text) const {
        return script(text, "--skip-tutorial --ads never --prefs '" + store() + "'");
    }
};

TEST_F(CoinsWaitingScriptTest, ABossRewardQuitBeforeItLandsIsOnTheFloorAtTheNextStartAndPaysOnce) {
    duel::PlayerRecord r;
    r.stage = "1,7,250000,45,2,0,0,true,true,true";  // the boss is due
    r.atk = "1,50000,1000000000000";                 // and falls at the first slap
    ASSERT_EQ(slap("prefs '" + store() + "' set Player '" + r.text() + "'").status, 0);

    BinaryRun won = run("frames 2\nwait 8\nclick UIRoot/PopRoot/PopWin/Bg/ExitBtn\nframes 3\ndump\napp quit\n");
    ASSERT_EQ(won.status, 0) << won.err;
    const json before = won.json().at(0);
    ASSERT_EQ(before["levelBoss"], 2);
    ASSERT_EQ(pickupSum(before), 2000000) << "the reward waits on the floor";
    const long long held = number(before["coins"]);

    // The pickups collect themselves 4 s after they land and pay a second later; the next
    // opponent's coins come later than that.
    BinaryRun next = run("frames 2\ndump\nwait 5.2\ndump\napp quit\n");
    ASSERT_EQ(next.status, 0) << next.err;
    const auto out = next.json();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(number(out[0]["coins"]), held);
    EXPECT_EQ(pickupSum(out[0]), 2000000);
    EXPECT_EQ(out[0]["pickups"].size(), 10u);
    EXPECT_EQ(number(out[1]["coins"]), held + 2000000);

    // Paid, they are gone from the record: the start after that has them no more.
    BinaryRun last = run("frames 2\ndump\n");
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_GE(number(last.json().at(0)["coins"]), held + 2000000);
    for (const json& p : last.json().at(0)["pickups"]) EXPECT_NE(number(p["coin"]), 200000) << "a reward pickup again";
}

}  // namespace
