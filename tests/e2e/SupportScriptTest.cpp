/*
 * Plays scripted duels on the real content and checks what follows from a hit or a kill: pickups,
 * coins, sounds and vibration. The fixture prepares a new store for each run, past the tutorial
 * and with a given player record if one is wanted, then plays a script against it. Most tests
 * sample the game with a `dump` at a fixed step and look for the moment of interest in the printed
 * states, so their time limits allow for the size of that step.
 */
#include "tests/e2e/E2eFixture.h"

#include "game/boot/GameBoot.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A new player's record with the three settings (sound effects, music, vibration) given.
std::string playerRecord(bool sfx, bool vibration) {
    auto word = [](bool on) { return on ? std::string("true") : std::string("false"); };
    // Groups are separated by | and the fields in them by commas. Only the two settings passed in
    // vary; the one between them stays true.
    return "1,0,0,45,1,0,0," + word(sfx) + ",true," + word(vibration) +
           "|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000, 1.5|0,60000,110000,30000,2430"
           "|0,660000,900000,660000,1000000,2000,true|0";
}

// Unlike a full field splitter, it gives no last part after a closing separator: "a|" gives only
// "a", and an empty text gives nothing.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, sep);) out.push_back(part);
    return out;
}

class SupportScriptTest : public E2eTest {
protected:
    // Runs `body` against a store past the tutorial (so the duel runs by itself), on the real content.
    BinaryRun duel(const std::string& body, const std::string& player = "") {
        // A fresh store each time: a run saves on quitting.
        std::string store = path("store" + std::to_string(++runs_) + ".db");
        EXPECT_EQ(slap("prefs '" + store + "' set Guide '" + GameBoot::kTutorialOver + "'").status, 0);
        if (!player.empty()) {
            // The single quotes are needed because the record contains | and a space, which the
            // command line would otherwise take apart.
            EXPECT_EQ(slap("prefs '" + store + "' set Player '" + player + "'").status, 0);
        }
        return script(body, "--prefs '" + store + "' --content '" + SLAP_CONTENT_DIR + "'");
    }
    // Numbers the stores within a test (store1.db, store2.db), so a second duel does not start
    // from what the first one saved.
    int runs_ = 0;
    // `dump` every `frames` frames, `count` times.
    static std::string dumps(int frames, int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += "frames " + std::to_string(frames) + "\ndump\n";
        return s;
    }
};

TEST_F(SupportScriptTest, AKillDropsTenPickupsThatPayATenthEachOnceAfterFourSeconds) {
    BinaryRun run = duel("frames 1\nrecord Player\n" + dumps(6, 400));
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_GT(out.size(), 2u);
    // The opponents' coin reward is field 3 of the record's opponent group.
    const std::string reward = split(split(out[0]["memory"].get<std::string>(), '|')[5], ',')[3];
    // Whole-number division: a remainder of the reward would be lost, and the ten pickups together
    // pay 10 * each.
    const long long each = std::stoll(reward) / 10;
    const long long start = std::stoll(out[1]["coins"].get<std::string>());

    // Index 0 holds the record and no dump, so 0 can stand for nothing found.
    size_t drop = 0;
    for (size_t i = 1; i < out.size() && !drop; ++i)
        if (!out[i]["pickups"].empty()) drop = i;
    ASSERT_NE(drop, 0u) << "no opponent died in 40 s";
    const auto& pickups = out[drop]["pickups"];
    ASSERT_EQ(pickups.size(), 10u);
    for (const auto& p : pickups) {
        EXPECT_EQ(p["coin"], std::to_string(each));
        EXPECT_FALSE(p["collected"]);
    }
    // Every opponent met carries a name from the content's list.
    auto list = nlohmann::json::parse(read(std::string(SLAP_CONTENT_DIR) + "/DataAssets/Item.json"))["dataArray"];
    std::set<std::string> names;
    for (const auto& item : list) names.insert(item["name"].get<std::string>());
    for (size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(names.count(out[i]["enemy"]["name"].get<std::string>()));

    const double dropped = out[drop]["gameTime"].get<double>();
    for (size_t i = drop; i < out.size(); ++i) {
        const double since = out[i]["gameTime"].get<double>() - dropped;
        const long long coins = std::stoll(out[i]["coins"].get<std::string>());
        // A pickup left alone waits 4 s and then flies for about 1 s, so it pays 5 s after the
        // kill. The drop is first seen up to 0.1 s late, which moves the payment to between 4.9
        // and 5.0 on this count; the dumps from there to 5.2 are left unchecked.
        if (since < 4.9) {
            EXPECT_EQ(coins, start) << "nothing is paid before the flight ends, at " << since;
        } else if (since > 5.2 && since < 8.9) {
            // A later kill's pickups cannot pay before their own 4 s and flight.
            EXPECT_EQ(coins, start + 10 * each) << "paid once each, at " << since;
        }
    }
}

TEST_F(SupportScriptTest, ATappedPickupPaysWhenItsFlightEndsAndOnlyOnce) {
    // The same seed replays the same duel: find the first drop, then replay up to it and tap.
    auto first = duel(dumps(6, 400)).json();
    size_t drop = 0;
    for (size_t i = 0; i < first.size() && !drop; ++i)
        if (!first[i]["pickups"].empty()) drop = i;
    ASSERT_NE(drop, 0u) << "no opponent died in 40 s";
    const int dropFrame = first[drop]["frame"].get<int>();
    const long long start = std::stoll(first[drop]["coins"].get<std::string>());
    const long long each = std::stoll(first[drop]["pickups"][0]["coin"].get<std::string>());

    // Jumps straight to the frame of the drop, as dumps on the way do not change the duel. After
    // the tap the script looks 0.9 s, 1.1 s and 5.1 s later: just before the 1 s flight ends, just
    // after it, and once the untouched pickups have paid too.
    BinaryRun run = duel("frames " + std::to_string(dropFrame) + "\ntapobj Root/coinRoot/gold/coin\ndump\n" +
                         "waitgame 0.9\ndump\nwaitgame 0.2\ndump\nwaitgame 4\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    auto out = run.json();
    ASSERT_EQ(out.size(), 4u);
    int collected = 0;
    // Counts the tapped ones, as true adds 1. The number is not fixed, because pickups may overlap
    // under the pointer; the sums below are worked out from it.
    for (const auto& p : out[0]["pickups"]) collected += p["collected"].get<bool>();
    ASSERT_GE(collected, 1) << "every pickup under the pointer goes: " << out[0]["pickups"];
    EXPECT_EQ(std::stoll(out[0]["coins"].get<std::string>()), start);
    EXPECT_EQ(std::stoll(out[1]["coins"].get<std::string>()), start) << "still flying";
    EXPECT_EQ(std::stoll(out[2]["coins"].get<std::string>()), start + collected * each);
    // A pickup that has paid leaves the list, so only the untouched ones remain.
    EXPECT_EQ(out[2]["pickups"].size(), static_cast<size_t>(10 - collected));
    EXPECT_EQ(std::stoll(out[3]["coins"].get<std::string>()), start + 10 * each) << "its own timer pays nothing more";
}

TEST_F(SupportScriptTest, SlapImpactsPlayTheSlapClipsInTurn) {
    // 30 dumps, half a second apart, make 15 s of duel; only the last one is looked at, because it
    // carries the history of sounds.
    BinaryRun run = duel(dumps(30, 30));
    ASSERT_EQ(run.status, 0) << run.err;
    auto last = run.json().back();
    const auto& sounds = last["sounds"];
    // Short enough that the history (the newest 20) still starts at the first impact.
    ASSERT_GE(sounds.size(), 7u) << last;
    ASSERT_LT(sounds.size(), 20u) << last;
    // The six clips go round in order: entry 5 is Atk6 and entry 6 is Atk1 again. That is why at
    // least 7 sounds are required above.
    for (size_t i = 0; i < sounds.size(); ++i) EXPECT_EQ(sounds[i], "Atk" + std::to_string(i % 6 + 1)) << i;
    EXPECT_GE(last["haptics"].get<size_t>(), sounds.size()) << "every impact vibrates";
}

struct SettingsCase {
    bool sfx, vibration;
};

// Joins the duel fixture with a parameter, so each settings case runs as a test of its own.
class SupportSettingsTest : public SupportScriptTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SupportSettingsTest, SwitchedOffSettingsSilenceTheDuel) {
    BinaryRun run = duel(dumps(60, 15), playerRecord(GetParam().sfx, GetParam().vibration));
    ASSERT_EQ(run.status, 0) << run.err;
    auto last = run.json().back();
    // Without this check a duel that never started would be just as silent, and the cases with a
    // setting off would pass for the wrong reason.
    ASSERT_NE(last["player"], "idel") << "the duel must be running";
    // Each setting is checked in both directions: switching one off must silence its own output
    // and leave the other working.
    EXPECT_EQ(last["sounds"].empty(), !GetParam().sfx) << last["sounds"];
    EXPECT_EQ(last["haptics"] == 0, !GetParam().vibration) << last["haptics"];
    if (GetParam().sfx) {
        EXPECT_EQ(last["sounds"][0], "Atk1");
    }
}

// Both settings on is not listed; the slap clip test above already expects sounds and vibration
// together.
INSTANTIATE_TEST_SUITE_P(Settings, SupportSettingsTest,
                         ::testing::Values(SettingsCase{false, true}, SettingsCase{true, false},
                                           SettingsCase{false, false}));

}  // namespace
