#include "tests/e2e/E2eFixture.h"

#include "game/boot/GameBoot.h"
#include "game/data/BigInt.h"
#include "tests/game/DuelRecord.h"

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60;

// A script laid out frame by frame.
class Script {
public:
    void frames(int n) {
        text_ += "frames " + std::to_string(n) + "\n";
        frame_ += n;
    }
    void dump() { text_ += "dump\n"; }
    // A tap on the playfield high above the desk, clear of the coin pickups; it takes two frames.
    void tap() {
        text_ += "tapat 375 120\n";
        frame_ += 2;
    }
    void tree(const std::string& path) { text_ += "tree " + path + "\n"; }
    int frame() const { return frame_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    int frame_ = 0;
};

// A dump every two frames for `frames` frames; `tapAt(frame)` puts a tap in place of a step.
Script sampled(int frames, const std::function<bool(int)>& tapAt = {}) {
    Script s;
    while (s.frame() < frames) {
        if (tapAt && tapAt(s.frame()))
            s.tap();
        else
            s.frames(2);
        s.dump();
    }
    return s;
}

// What happened to the opponents, read from consecutive dumps.
struct Event {
    char kind;  // 'H' a hit on the enemy, 'T' the enemy's turn begins
    size_t at;  // index of the dump that first shows it
    BigInt damage;
    bool quick = false;  // the hit counted as tap-accelerated
};

std::vector<Event> events(const std::vector<json>& d) {
    std::vector<Event> out;
    for (size_t i = 1; i < d.size(); ++i) {
        const json& a = d[i - 1]["enemy"];
        const json& b = d[i]["enemy"];
        if (a.is_null() || b.is_null() || a["model"] != b["model"]) continue;
        BigInt before(a["hp"].get<std::string>()), after(b["hp"].get<std::string>());
        if (after < before) out.push_back({'H', i, before - after, b["count_click"] > a["count_click"]});
        if (b["state"] == "att" && a["state"] != "att") out.push_back({'T', i, BigInt::zero});
    }
    return out;
}

std::string pattern(const std::vector<Event>& ev) {
    std::string s;
    for (auto& e : ev) s += e.kind;
    return s;
}

// The first dump from `from` on for which `holds` is true; d.size() when none.
size_t firstWhere(const std::vector<json>& d, const std::function<bool(const json&)>& holds, size_t from = 0) {
    for (size_t i = from; i < d.size(); ++i)
        if (holds(d[i])) return i;
    return d.size();
}

class Duel : public E2eTest {
protected:
    // Runs `s` against a store holding `r` and a finished tutorial; the dumps, then any other lines.
    std::vector<json> play(const duel::PlayerRecord& r, const Script& s, std::vector<json>* others = nullptr) {
        std::string store = path("store" + std::to_string(runs_++) + ".db");
        EXPECT_EQ(slap("prefs '" + store + "' set Guide " + GameBoot::kTutorialOver).status, 0);
        EXPECT_EQ(slap("prefs '" + store + "' set Player '" + r.text() + "'").status, 0);
        BinaryRun run = script(s.text(), "--prefs '" + store + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<json> dumps;
        for (json& j : run.json()) {
            if (j.contains("frame"))
                dumps.push_back(std::move(j));
            else if (others)
                others->push_back(std::move(j));
        }
        return dumps;
    }

    // An opponent that outlasts any test.
    static duel::PlayerRecord durable() {
        duel::PlayerRecord r;
        r.enemy = "0,60000,1000000000,30000,2430";
        return r;
    }
    // Opponents that fall to one slap.
    static duel::PlayerRecord frail() {
        duel::PlayerRecord r;
        r.ctr = "1,75000,0";
        r.enemy = "0,60000,30000,30000,2430";
        return r;
    }
    // The stage's boss is due from the start, and the first swing on it is lethal.
    static duel::PlayerRecord bossDue() {
        duel::PlayerRecord r;
        r.stage = "1,7,0,45,1,0,0,true,true,true";
        r.atk = "1,50000,1000000000000";
        return r;
    }

private:
    int runs_ = 0;
};

struct TurnCase {
    const char* what;
    bool tapping;
    size_t hitsPerTurn;
};

TEST_F(Duel, TheOpponentSlapsBackAfterTwoSlapsOrAfterFiveTappedOnes) {
    const TurnCase cases[] = {{"no taps", false, 2}, {"a tap in every exchange", true, 5}};
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = play(durable(), sampled(60 * 60, [&](int) { return c.tapping; }));
        auto ev = events(d);
        std::string p = pattern(ev);
        ASSERT_GE(std::count(p.begin(), p.end(), 'T'), 3) << p;
        const std::string turn = std::string(c.hitsPerTurn, 'H') + "T";
        for (size_t at = 0; at + turn.size() <= p.size(); at += turn.size())
            ASSERT_EQ(p.substr(at, turn.size()), turn) << p;
        for (auto& e : ev) {
            if (e.kind == 'H') {
                EXPECT_EQ(e.quick, c.tapping);
                continue;
            }
            const json& enemy = d[e.at]["enemy"];
            EXPECT_EQ(enemy[c.tapping ? "count_click" : "count"], 0) << "the counter that gave the turn restarts";
        }
    }
}

TEST_F(Duel, TheTwoHitCountersAreIndependent) {
    // Where the third tapped hit lands when every exchange is tapped.
    auto tapped = play(durable(), sampled(20 * 60, [](int) { return true; }));
    auto ev = events(tapped);
    ASSERT_GE(ev.size(), 3u);
    ASSERT_EQ(pattern(ev).substr(0, 3), "HHH");
    const int stop = tapped[ev[2].at]["frame"].get<int>() - tapped[0]["frame"].get<int>() + 2;

    // The same with no taps after it: two normal hits give the turn, the three tapped ones stay counted.
    auto d = play(durable(), sampled(20 * 60, [&](int f) { return f < stop; }));
    ev = events(d);
    ASSERT_GE(ev.size(), 6u);
    EXPECT_EQ(pattern(ev).substr(0, 6), "HHHHHT");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ev[i].quick, i < 3) << i;
    const json& atTurn = d[ev[5].at]["enemy"];
    EXPECT_EQ(atTurn["count_click"], 3);
    EXPECT_EQ(d.back()["enemy"]["count_click"], 3) << "the enemy's turn leaves the tap count alone";
}

struct SpeedCase {
    const char* what;
    const char* role;   // whose turn the tap falls in
    const char* state;  // that fighter's state at the tap
};

TEST_F(Duel, ATapSpeedsBothFightersUpUntilThePlayerIdlesWithoutOne) {
    auto plain = play(durable(), sampled(20 * 60));
    const SpeedCase cases[] = {{"in the player's turn", "player", "att"}, {"in the enemy's turn", "enemy", "att"}};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        size_t at = firstWhere(plain, [&](const json& j) {
            return std::string(c.role) == "player" ? j["player"] == c.state : j["enemy"]["state"] == c.state;
        });
        ASSERT_LT(at, plain.size());
        // The tap takes the place of the step after that dump.
        const int tapFrame = plain[at]["frame"].get<int>() - plain[0]["frame"].get<int>() + 2;
        auto d = play(durable(), sampled(20 * 60, [&](int f) { return f == tapFrame; }));
        const size_t tap = at + 1;  // the dump right after the tap
        ASSERT_EQ(d[tap]["animSpeed"], 3.0);
        auto ev = events(d);
        std::vector<Event> after;
        for (auto& e : ev)
            if (e.kind == 'H' && e.at > tap) after.push_back(e);
        ASSERT_GE(after.size(), 3u);
        EXPECT_TRUE(after[0].quick) << "the tap marks the next hit";
        EXPECT_FALSE(after[1].quick);
        // The speed-up ends when the player next idles without a tap: after its own hurt in the
        // enemy's turn, after the next untapped hit in its own.
        const size_t slowAt = firstWhere(d, [](const json& j) { return j["animSpeed"] == 1.0; }, tap);
        ASSERT_LT(slowAt, d.size());
        if (std::string(c.role) == "player") {
            EXPECT_GT(slowAt, after[1].at);
        } else {
            EXPECT_LT(slowAt, after[0].at);
            EXPECT_EQ(d[slowAt - 1]["player"], "hurt");
        }
        EXPECT_LT(slowAt, after[2].at);
        for (size_t i = tap; i < slowAt; ++i) EXPECT_EQ(d[i]["animSpeed"], 3.0) << i;
        for (size_t i = slowAt; i < d.size(); ++i) EXPECT_EQ(d[i]["animSpeed"], 1.0) << i;
    }
}

struct IgnoredCase {
    const char* what;
    duel::PlayerRecord record;
    std::function<bool(const json&)> moment;
    int counted;  // what the tap adds to the boss tap counter
};

TEST_F(Duel, TapsWhileTheOpponentIsDownOrThePlayerFinishesChangeNothingElse) {
    const IgnoredCase cases[] = {
        {"the opponent is dead", frail(), [](const json& j) { return j["enemy"]["isdied"] == true; }, 1},
        // The tap area is off from the KO until the win pose ends, so these taps do not even count.
        {"the player's KO", bossDue(), [](const json& j) { return j["player"] == "KO"; }, 0},
        {"the player's win pose", bossDue(), [](const json& j) { return j["player"] == "Win"; }, 0},
    };
    for (const IgnoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto plain = play(c.record, sampled(10 * 60));
        const size_t at = firstWhere(plain, c.moment);
        ASSERT_LT(at, plain.size());
        // The tap takes the place of the step after that dump.
        const int tapFrame = plain[at]["frame"].get<int>() - plain[0]["frame"].get<int>() + 2;
        auto d = play(c.record, sampled(10 * 60, [&](int f) { return f == tapFrame; }));
        ASSERT_EQ(d.size(), plain.size());
        ASSERT_LT(at + 1, d.size());
        EXPECT_TRUE(c.moment(d[at + 1])) << "the tap fell in the moment";
        for (size_t i = 0; i < d.size(); ++i) {
            json a = plain[i], b = d[i];
            EXPECT_EQ(b["clickCountBoss"], i > at ? c.counted : 0) << i;
            a.erase("clickCountBoss");
            b.erase("clickCountBoss");
            ASSERT_EQ(a, b) << "dump " << i;
        }
    }
}

TEST_F(Duel, TheNextOpponentDropsInHalfASecondAfterTheDeathRoutineStartsWithTheNextModel) {
    Script s;
    while (s.frame() < 15 * 60) {
        s.frames(1);
        s.dump();
    }
    auto d = play(frail(), s);
    std::vector<int> models{d[0]["enemy"]["model"].get<int>()};
    std::set<std::string> names{d[0]["enemy"]["name"].get<std::string>()};
    for (size_t i = 1; i < d.size(); ++i) {
        const json& a = d[i - 1]["enemy"];
        const json& b = d[i]["enemy"];
        if (a["model"] == b["model"]) continue;
        models.push_back(b["model"].get<int>());
        names.insert(b["name"].get<std::string>());
        EXPECT_EQ(b["hp"], b["maxHp"]);
        EXPECT_EQ(b["isdied"], false);
        EXPECT_EQ(d[i]["curKillCount"], static_cast<int>(models.size()) - 1) << "one kill per opponent";
        // The routine starts in the frame after the one in which "Died" has played to 0.98.
        const size_t fell = firstWhere(d, [&](const json& j) {
            return j["enemy"]["model"] == a["model"] && j["enemy"]["anim"] == "Died" && j["enemy"]["animTime"] >= 0.98;
        });
        ASSERT_LT(fell, i);
        const double start = d[fell]["gameTime"].get<double>() + kFrame;
        EXPECT_NEAR(d[i]["gameTime"].get<double>() - start, 0.5, 1.5 * kFrame);
    }
    ASSERT_GE(models.size(), 4u);
    for (size_t k = 0; k < models.size(); ++k) EXPECT_EQ(models[k], static_cast<int>(k + 1) % 12);
    EXPECT_GE(names.size(), models.size() - 1) << "each opponent draws a fresh name";
}

TEST_F(Duel, TheBossIsPlacedWhenTheStagesKillTargetIsReached) {
    duel::PlayerRecord r = frail();
    r.stage = "1,6,0,45,1,0,0,true,true,true";  // one kill short of the stage's target of 7
    Script s;
    while (s.frame() < 10 * 60) {
        s.frames(1);
        s.dump();
    }
    auto d = play(r, s);
    EXPECT_EQ(d[0]["enemy"]["isBoss"], false);
    const size_t at = firstWhere(d, [](const json& j) { return j["enemy"]["isBoss"] == true; });
    ASSERT_LT(at, d.size());
    const json& boss = d[at]["enemy"];
    EXPECT_EQ(boss["model"], 2);
    EXPECT_EQ(boss["hp"], "660000");
    EXPECT_EQ(boss["maxHp"], "660000");
    EXPECT_EQ(boss["flame"], true);
    EXPECT_EQ(d[at]["curKillCountBoss"], 7);
    // The boss and the player grow to 1.3 after 0.35 s, over 0.2 s.
    EXPECT_EQ(boss["scale"], 1.0);
    const size_t grown = at + 36;
    ASSERT_LT(grown, d.size());
    EXPECT_EQ(d[grown]["enemy"]["scale"], 1.3);
}

TEST_F(Duel, ALethalSwingOnTheBossIsTheKOWithTheSweepTheFlightAndTheWin) {
    Script s;
    while (s.frame() < 12 * 60) {
        s.frames(1);
        s.dump();
    }
    auto d = play(bossDue(), s);
    ASSERT_EQ(d[0]["enemy"]["isBoss"], true);
    const size_t ko = firstWhere(d, [](const json& j) { return j["player"] == "KO"; });
    ASSERT_LT(ko, d.size());
    for (size_t i = 0; i < ko; ++i) EXPECT_NE(d[i]["player"], "att") << "the normal slap never plays";

    // The slap freezes for the two-second camera sweep, then finishes at half speed.
    const size_t frozen = firstWhere(d, [](const json& j) { return j["animSpeed"] == 0.0; }, ko);
    const size_t resumed = firstWhere(d, [](const json& j) { return j["animSpeed"] == 0.5; }, frozen);
    ASSERT_LT(resumed, d.size());
    EXPECT_NEAR(d[resumed]["gameTime"].get<double>() - d[frozen]["gameTime"].get<double>(), 2.0, 2 * kFrame);

    const size_t down = firstWhere(d, [](const json& j) { return j["enemy"]["isdied"] == true; }, resumed);
    ASSERT_LT(down, d.size());
    EXPECT_EQ(d[down]["player"], "Win");
    EXPECT_EQ(d[down]["enemy"]["hp"].get<std::string>()[0], '-');

    // The flight: four legs of half a second, each ending in a pulse; the last opens the win popup,
    // which holds the game clock, so the boss stays until its reward is taken.
    const size_t won = firstWhere(d, [](const json& j) { return j["popups"] == json::array({"PopWin"}); }, down);
    ASSERT_LT(won, d.size());
    std::vector<size_t> pulses;
    for (size_t i = down; i <= won; ++i)
        for (int k = d[i - 1]["haptics"].get<int>(); k < d[i]["haptics"].get<int>(); ++k) pulses.push_back(i);
    // The slap's own pulse and the camera reset's two, then the legs.
    ASSERT_EQ(pulses.size(), 7u);
    for (size_t k = 4; k < 7; ++k)
        EXPECT_NEAR(d[pulses[k]]["gameTime"].get<double>() - d[pulses[k - 1]]["gameTime"].get<double>(), 0.5,
                    2 * kFrame);
    EXPECT_EQ(won, pulses[6]);
    // Seen from the boss anchor, which keeps the flying boss in view and at a distance, from its
    // first frame to the landing, never from the normal view; then the popup's view.
    for (size_t i = down + 1; i < won; ++i) EXPECT_NE(d[i]["camera"], "pos_Camer") << "frame " << d[i]["frame"];
    EXPECT_EQ(d[down + 1]["camera"], "pos_camer_boss");
    EXPECT_EQ(d[won]["camera"], "pos_Camer_pop");
    const json& last = d.back();
    EXPECT_EQ(last["timeScale"], 0.0);
    EXPECT_EQ(last["gameTime"], d[won]["gameTime"]);
    EXPECT_EQ(last["player"], "Win");
    EXPECT_EQ(last["enemy"]["isBoss"], true);
}

TEST_F(Duel, TheFloatingNumberIsTheDamageSubtractedCriticalHitsIncluded) {
    duel::PlayerRecord r = durable();
    r.ctr = "1,75000,0.5";
    Script plain;
    while (plain.frame() < 20 * 60) {
        plain.frames(1);
        plain.dump();
    }
    auto first = play(r, plain);
    std::vector<Event> hits;
    for (auto& e : events(first))
        if (e.kind == 'H') hits.push_back(e);
    ASSERT_GE(hits.size(), 6u);

    // Again, looking at the numbers a quarter of a second after each hit.
    std::set<int> lookAt;
    for (auto& h : hits) lookAt.insert(first[h.at]["frame"].get<int>() + 15);
    Script s;
    while (s.frame() < 20 * 60) {
        s.frames(1);
        s.dump();
        if (lookAt.count(s.frame() + first[0]["frame"].get<int>() - 1)) s.tree("Root/Enemy/Canvas/hp");
    }
    std::vector<json> trees;
    play(r, s, &trees);
    ASSERT_EQ(trees.size(), hits.size());
    std::set<std::string> damages;
    for (size_t k = 0; k < hits.size(); ++k) {
        std::set<std::string> shown;
        for (const json& child : trees[k]["children"])
            if (child["name"] == "movetext" && child["active"] == true) shown.insert(child["text"].get<std::string>());
        const std::string expected = hits[k].damage.ToString();
        EXPECT_TRUE(shown.count(expected)) << "hit " << k << " took " << expected;
        damages.insert(expected);
    }
    EXPECT_EQ(damages, (std::set<std::string>{BigInt(30000).ToString(), BigInt(45000).ToString()}))
        << "plain and critical hits both seen";
}

}  // namespace
