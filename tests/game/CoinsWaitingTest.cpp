// Coins dropped and not yet paid, on the real main scene: what the screen shows
// on the floor when the game is quit or killed comes back at the next start and
// pays once.
#include "tests/game/DuelFixture.h"

#include "game/data/CtrPersistence.h"
#include "game/economy/CtrCoin.h"
#include "game/economy/MgrCoin.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopWin.h"
#include "engine/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace duel {
namespace {

constexpr const char* kFinished = "16,0,false,false,true";
// Slaps that fell every opponent at once.
constexpr const char* kStrong = "1,50000,1000000000000";
constexpr const char* kWinExit = "UIRoot/PopRoot/PopWin/Bg/ExitBtn";

PlayerRecord withStage(const std::string& stage, const std::string& atk = "1,50000,30000",
                       const std::string& enemy = "0,60000,110000,30000,2430") {
    PlayerRecord r;
    r.stage = stage;
    r.atk = atk;
    r.enemy = enemy;
    return r;
}

using Store = std::map<std::string, std::string>;

enum class Play {
    WinTheBoss,      // the reward taken plainly: ten pickups on the floor
    ThirdKill,       // the level-up offer stops the clock as the opponent's coins fall
    WinThenCollect,  // collected by themselves and flying up: they pay when the flight ends
};

class CoinsWaiting : public DuelWorld {
protected:
    Store stored_;

    void store(eng::Prefs& prefs) const override {
        for (auto& [k, v] : stored_) prefs.setString(k, v);
    }
    void SetUp() override {}
    void start(Store s) {
        stored_ = std::move(s);
        DuelWorld::SetUp();
    }
    // What the store holds now: after a kill, what the last save wrote.
    Store storeNow() {
        Store s;
        for (const char* key : {"Player", "Guide", "Fans", "Skin", "name"})
            if (engine->prefs().hasKey(key)) s[key] = engine->prefs().getString(key);
        return s;
    }
    void restartFrom(Store s) {
        TearDown();
        start(std::move(s));
    }

    std::vector<CtrCoin*> pickups() {
        std::vector<CtrCoin*> out;
        for (auto& w : MgrCoin::instance()->coins)
            if (CtrCoin* c = w.get(); c && c->gameObject()->activeSelf()) out.push_back(c);
        return out;
    }
    // The values on the floor (flying ones too), smallest first.
    std::vector<std::string> floor() {
        std::vector<std::string> out;
        for (CtrCoin* c : pickups()) out.push_back(c->Coin.SaveStr());
        std::sort(out.begin(), out.end());
        return out;
    }
    BigInt floorSum() {
        BigInt sum;
        for (CtrCoin* c : pickups()) sum = sum + c->Coin;
        return sum;
    }
    BigInt balance() { return data().Money_Coin; }
    bool winShown() {
        auto* w = engine->find("UIRoot/PopRoot/PopWin");
        return w && w->activeInHierarchy();
    }
    void click(std::string_view path) {
        eng::GameObject* go = engine->find(path);
        ASSERT_NE(go, nullptr) << path;
        const eng::Vec2 at = eng::RectTransform::rectOf(*go).center();
        engine->input().pushPointer(eng::PointerEvent::Kind::Down, at);
        frame();
        engine->input().pushPointer(eng::PointerEvent::Kind::Up, at);
        frame();
    }
    // Fights the boss that is due and takes its reward plainly.
    void winTheBoss() {
        ASSERT_TRUE(runUntil([this] { return winShown(); }, 60 * 20)) << "no boss win";
        click(kWinExit);
        frames(2);
    }
    void play(Play p);
};

void CoinsWaiting::play(Play p) {
    switch (p) {
        case Play::WinTheBoss: return winTheBoss();
        case Play::ThirdKill:
            ASSERT_TRUE(runUntil([this] { return engine->time().timeScale() == 0 && !pickups().empty(); }))
                << "no third kill";
            return;
        case Play::WinThenCollect:
            winTheBoss();
            runGame(4.5);
            return;
    }
}

struct Case {
    const char* name;
    PlayerRecord player;
    const char* guide;
    Play play;
    bool savedAtOnce;  // the game saved right after the coins dropped
};

const std::vector<Case> kCases = {
    // The fans offer stops the clock with the reward on the floor.
    {"the first boss reward at the tutorial's fans step", withStage("1,7,0,45,2,0,0,true,true,true", kStrong),
     "6,0,true,true,true", Play::WinTheBoss, true},
    {"the third kill's coins at the level-up step",
     withStage("1,2,0,45,1,2,0,true,true,true", "1,50000,30000", "0,60000,1,30000,2430"), "3,2,true,true,true",
     Play::ThirdKill, false},
    {"a boss reward in ordinary play", withStage("1,7,0,45,2,0,0,true,true,true", kStrong), kFinished, Play::WinTheBoss,
     true},
    {"a boss reward flying to the balance", withStage("1,7,0,45,2,0,0,true,true,true", kStrong), kFinished,
     Play::WinThenCollect, false},
};

TEST_F(CoinsWaiting, EveryCoinOnTheFloorAtAQuitOrAKillComesBackAndPaysOnce) {
    for (const Case& c : kCases) {
        for (bool quit : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (quit ? ", quit" : ", killed"));
            start({{"Player", c.player.text()}, {"Guide", c.guide}});
            play(c.play);
            if (HasFatalFailure()) return;
            // A kill keeps what the last save wrote: the one made at once, or else the autosave.
            if (quit)
                engine->notifyQuit();
            else if (!c.savedAtOnce)
                CtrPersistence::instance()->save("");
            const std::vector<std::string> shown = floor();
            const BigInt held = balance(), onFloor = floorSum();
            ASSERT_FALSE(shown.empty());

            restartFrom(storeNow());
            EXPECT_EQ(balance(), held);
            EXPECT_EQ(floor(), shown) << "each pickup as it was";
            for (CtrCoin* p : pickups()) EXPECT_FALSE(p->collected);

            // Another restart before any is collected gives the same floor, not a second one.
            engine->notifyQuit();
            restartFrom(storeNow());
            EXPECT_EQ(balance(), held);
            EXPECT_EQ(floor(), shown);

            // Where the clock runs, collected by a tap they pay what they showed, once, and the next
            // start has only what later kills dropped.
            if (engine->time().timeScale() > 0) {
                for (CtrCoin* p : pickups()) p->Collect();
                frames(70);
                EXPECT_EQ(balance(), held + onFloor);
                const std::vector<std::string> later = floor();
                engine->notifyQuit();
                restartFrom(storeNow());
                EXPECT_EQ(balance(), held + onFloor);
                EXPECT_EQ(floor(), later);
            }
            TearDown();
        }
    }
}

TEST_F(CoinsWaiting, ARestartAtTheCoinStepGivesBackTheFloorAndOnlyWhatAnOlderSaveLost) {
    struct Restart {
        const char* what;
        const char* waiting;  // the Player record's coins waiting, or none
        std::vector<std::string> floor;
    };
    const std::vector<std::string> eight(8, "10000");
    std::vector<std::string> topUp(10, "7000");
    topUp.insert(topUp.begin(), "10000");  // the values sort as texts
    const std::vector<Restart> restarts = {
        {"an older save, which kept no floor", nullptr, std::vector<std::string>(10, "8000")},
        {"a save that kept the floor", "|10000,10000,10000,10000,10000,10000,10000,10000", eight},
        {"a save that kept part of what is owed", "|10000", topUp},
    };
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.what);
        const std::string player = withStage("1,0,20000,45,1,1,0,true,true,true").text() + (r.waiting ? r.waiting : "");
        start({{"Player", player}, {"Guide", "1,1,true,true,true"}});
        frames(2);
        EXPECT_EQ(floor(), r.floor);
        EXPECT_EQ(balance(), BigInt(std::int64_t{20000}));
        TearDown();
    }
}

}  // namespace
}  // namespace duel
