// What the HUD and the popups show after the paths that change the record
// behind their backs: a rebirth in a boss fight, a restart after one, the
// tutorial's own purchase, a new season, a fan's bonus, an empty ad network.
#include "tests/game/DuelFixture.h"
#include "game/economy/CtrMap.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/MgrMap.h"
#include "game/economy/MgrRebirth.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MainUI.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopMap.h"
#include "game/ui/PopMapItem.h"
#include "game/ui/PopRebirth.h"
#include "game/ui/PopSetting.h"
#include "game/ui/PopWin.h"
#include "engine/platform/Ads.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Camera.h"

namespace {

using duel::PlayerRecord;

// Starts the game from a stored record, drives it through its managers and popups, and compares
// what the screen shows with the record. The worlds below choose their start by overriding stage()
// for the first group alone, record() for several groups, or store() for other saved keys. A test
// then acts, lets frames run so the screen can catch up, and reads texts, active flags and
// toggles. The parameterised worlds build their record from the case at hand.
class ScreenWorld : public duel::DuelWorld {
protected:
    // Group 0 of the record (stage, coins, diamonds, level, settings); empty: a new player's.
    virtual std::string stage() const { return {}; }
    // An empty stage() leaves the group as PlayerRecord sets it by default. A world that overrides
    // record() itself, as the boss ones do, bypasses stage().
    PlayerRecord record() const override {
        PlayerRecord r;
        if (!stage().empty()) r.stage = stage();
        return r;
    }
    MainUI& hud() { return *MainUI::instance(); }
    // The popups are components of the manager's own object, so the type alone finds one. The
    // result is dereferenced unchecked: T must be present there.
    template <class T>
    T& popup() {
        return *MgrUI::instance()->gameObject()->getComponent<T>();
    }
    // Runs one frame after showing, so the popup has had an update before a test reads it.
    template <class T>
    T& open() {
        MgrUI::instance()->showPopup<T>(true);
        frame();
        return popup<T>();
    }
    bool shown(const char* path) { return engine->find(path)->activeInHierarchy(); }
    // Reads the arena's own flag, not whether its parents are active too.
    bool arena() { return MgrMap::instance()->BossScene->activeSelf(); }
    std::string text(const eng::Weak<eng::Text>& t) { return t->text(); }
};

// A game left in a boss fight that had not begun: the boss is due and not yet met.
class InABossFight : public ScreenWorld {
protected:
    PlayerRecord record() const override {
        PlayerRecord r;
        r.stage = "4,16,0,45,40,0,0,false,false,false";  // stage 4 (16 kills), level 40, every setting off
        r.hp = "30,1000000000,999900000000";             // 999.9M HP, far past the start's 150.0
        r.boss = "0,660000,900000,660000,1000000,2000,true";
        return r;
    }
};

TEST_F(InABossFight, ARebirthStartsOverInTheCityAtFullHealthWithThePlayersSettingsKept) {
    ASSERT_TRUE(enemy()->isBoss) << "a game left before its boss appeared starts with the boss";
    EXPECT_TRUE(arena());
    EXPECT_TRUE(hud().BossTitle->activeSelf());

    // Called directly, without the rebirth popup or its advertisement; the two frames let the HUD
    // and the map follow before the checks.
    MgrRebirth::instance()->Rebirth();
    frames(2);

    EXPECT_FALSE(arena()) << "no boss arena over the first city";
    EXPECT_TRUE(MgrMap::instance()->curMap->gameObject()->activeSelf());
    EXPECT_EQ(MgrMap::instance()->curMap->renderer->sprite(), "Texture/New York");
    // Sky and fog belong to the main camera, not to the arena object, so finding the arena hidden
    // would not prove that these were reset.
    EXPECT_EQ(eng::Camera::main()->clearFlags(), eng::Camera::ClearFlags::Sky);
    EXPECT_FALSE(eng::Camera::main()->fog().enabled);
    EXPECT_FALSE(enemy()->isBoss);
    EXPECT_TRUE(hud().title->activeSelf());
    EXPECT_FALSE(hud().BossTitle->activeSelf());
    EXPECT_FALSE(hud().BossBtn->gameObject()->activeSelf());
    // The counter is back to the first stage's target. The targets in this file fit 3 x stage + 4:
    // 7 at stage 1, 16 at stage 4.
    EXPECT_EQ(text(hud().killCount), "0/7");

    EXPECT_EQ(data().CurHp, data().HP.hp) << "the current HP follows the maximum back to the start";
    EXPECT_EQ(engine->find("Root/Player/Canvas/hp/hp_text")->getComponent<eng::Text>()->text(), "150.0/150.0");

    EXPECT_FALSE(data().isSfx);
    EXPECT_FALSE(data().isMusic);
    EXPECT_FALSE(data().isVibbation);
    // The settings must survive in the saved text, not just in memory. The three switches close
    // their group, hence the bar at the end, and are written capitalised although the starting
    // record had them in lower case.
    const std::string saved = engine->prefs().getString("Player");
    EXPECT_NE(saved.find("False,False,False|"), std::string::npos) << saved;

    PopSetting& settings = open<PopSetting>();
    EXPECT_FALSE(settings.sfxToggle->isOn());
    EXPECT_FALSE(settings.musicToggle->isOn());
    EXPECT_FALSE(settings.vibbationToggle->isOn());
}

TEST_F(InABossFight, TheSettingsSwitchesShowTheRecordAtEveryOpening) {
    PopSetting& settings = open<PopSetting>();
    EXPECT_FALSE(settings.musicToggle->isOn());
    // Closing and reopening is the point here: switches filled in once, at the first opening,
    // would still show music off. The reference taken above stays good because both openings show
    // the same component.
    MgrUI::instance()->showPopup<PopSetting>(false);
    data().isMusic = true;  // changed while the switches were out of sight
    data().isVibbation = true;
    open<PopSetting>();
    EXPECT_TRUE(settings.musicToggle->isOn());
    EXPECT_TRUE(settings.vibbationToggle->isOn());
    // The one setting left unchanged stays off, so a toggle reading a neighbour's field would be
    // caught.
    EXPECT_FALSE(settings.sfxToggle->isOn());
}

// How a game comes back: what the boss counter, the titles, the boss button and the arena show.
struct RestartCase {
    const char* what;
    const char* stage;  // group 0 of the record
    // Becomes the last field of the boss group. It matters once the kills have reached the target:
    // true starts in the fight, false leaves the player in the city with the boss button.
    bool firstEnter;
    const char* counter;
    // Kills over target, so 3 of 7 gives about 0.43; a full bar goes with the "BOSS" counter, but
    // also with the huge stage, where the boss is not yet due.
    float fill;
    bool bossButton, bossTitle, inArena, bossOnDesk;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of its
// raw bytes.
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.what; }

class ARestart : public ScreenWorld, public ::testing::WithParamInterface<RestartCase> {
protected:
    PlayerRecord record() const override {
        PlayerRecord r;
        r.stage = GetParam().stage;
        r.boss = std::string("0,660000,900000,660000,1000000,2000,") + (GetParam().firstEnter ? "true" : "false");
        return r;
    }
};

TEST_P(ARestart, ShowsTheBossCounterAndTitleOfTheStateItLeft) {
    const RestartCase& c = GetParam();
    EXPECT_EQ(text(hud().killCount), c.counter);
    EXPECT_FLOAT_EQ(hud().killFill->fillAmount(), c.fill);
    EXPECT_EQ(hud().BossBtn->gameObject()->activeInHierarchy(), c.bossButton);
    EXPECT_EQ(hud().BossTitle->activeSelf(), c.bossTitle);
    // The two titles exclude each other: one of them is on in every state.
    EXPECT_EQ(hud().title->activeSelf(), !c.bossTitle);
    EXPECT_EQ(arena(), c.inArena);
    EXPECT_EQ(enemy()->isBoss, c.bossOnDesk);
}

// The second and third cases share a stage group and differ in firstEnter alone. In the last,
// floats near 300 million lie 32 apart, so 300000003 and 300000004 both round to 300000000;
// comparing them as floats would bring the boss one kill early. Tests are named by index because
// the descriptions contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    States, ARestart,
    ::testing::Values(
        RestartCase{"mid stage", "1,3,0,45,1,0,0,true,true,true", true, "3/7", 3.0f / 7, false, false, false, false},
        RestartCase{"after a lost boss fight", "1,7,0,45,1,0,0,true,true,true", false, "BOSS", 1, true, false, false,
                    false},
        RestartCase{"in a boss fight not yet begun", "1,7,0,45,1,0,0,true,true,true", true, "BOSS", 1, false, true,
                    true, true},
        // As floats the two counts are the same number: the stage must not end a kill early.
        RestartCase{"a kill short of a stage target past 2^24", "100000000,300000003,0,45,1,0,0,true,true,true", true,
                    "300000003/300000004", 1, false, false, false, false}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return "Case" + std::to_string(info.index); });

// The tutorial's upgrade step buys through its own bar, over the HUD's.
class InTheTutorialsUpgradeStep : public ScreenWorld {
protected:
    std::string stage() const override { return "1,0,200000,45,1,0,0,true,true,true"; }
    void store(eng::Prefs& prefs) const override { prefs.setString("Guide", "2,3,True,False,False"); }
};

TEST_F(InTheTutorialsUpgradeStep, TheHudsCardShowsTheLevelAndPriceTheTutorialBought) {
    ASSERT_EQ(data().GuideStep, 2);
    // The purchase goes through the tutorial's bar, so the HUD's own button handler does not run
    // and its card has to pick up the new level from the record.
    CtrGuide::Up()->OnHP_BtnClick();
    frame();
    ASSERT_EQ(data().HP.level, 2);
    EXPECT_EQ(text(hud().hp.texts.level), "LV 2");
    EXPECT_EQ(text(hud().hp.texts.price), data().HP.price.ToString());
    // The card holds the price in two sets of texts, and both must follow the purchase.
    EXPECT_EQ(text(hud().hp.gray_texts.price), data().HP.price.ToString());
    EXPECT_EQ(text(hud().hp.texts.content), data().HP.hp.ToString());
}

struct SeasonCase {
    int boss;
    const char* firstTitle;
    // A row index counted from 0, not a boss level: with 1, rows 0 and 1 are open and rows 2 to 11
    // locked.
    int lastReached;  // the last row shown open
};

void PrintTo(const SeasonCase& c, std::ostream* os) { *os << "boss level " << c.boss; }

class TheMapList : public ScreenWorld, public ::testing::WithParamInterface<SeasonCase> {
protected:
    std::string stage() const override { return std::to_string(GetParam().boss) + ",0,0,45,1,0,0,true,true,true"; }
};

TEST_P(TheMapList, TitlesItsCitiesInTheSeasonTheHudNamesAndOpensThemUpToTheCurrentOne) {
    const SeasonCase& c = GetParam();
    PopMap& map = open<PopMap>();
    ASSERT_EQ(map.items.size(), 12u);
    EXPECT_EQ(text(map.items[0]->cup), c.firstTitle);
    const std::string hudCup = text(hud().cup);
    // Counts matching rows instead of looking for the first: 0 would mean the list titles another
    // season than the HUD, and 2 or more that cities share a title.
    int sameAsHud = 0;
    for (size_t id = 0; id < map.items.size(); ++id) {
        SCOPED_TRACE("row " + std::to_string(id));
        const PopMapItem& row = *map.items[id];
        EXPECT_EQ(row.islocked, static_cast<int>(id) > c.lastReached);
        sameAsHud += text(row.cup) == hudCup;
    }
    EXPECT_EQ(sameAsHud, 1) << "the current city's row carries the HUD's cup title";
}

// The later seasons show that progress starts again: at boss level 111 only row 0 is open, fewer
// than at level 3.
INSTANTIATE_TEST_SUITE_P(Seasons, TheMapList,
                         ::testing::Values(SeasonCase{3, "New York Cup Season 1", 1},
                                           SeasonCase{60, "New York Cup Season 2", 1},
                                           SeasonCase{111, "New York Cup Season 3", 0}));

// The more-income fan won and levelled.
class WithTheMoreIncomeFan : public ScreenWorld {
protected:
    void store(eng::Prefs& prefs) const override {
        prefs.setString("Fans", "20|1|3,True,0.5|0,False,0|0,False,0|0,False,0");
    }
};

TEST_F(WithTheMoreIncomeFan, TheBossRewardShownIsWhatItsPickupsPay) {
    PopWin& win = open<PopWin>();
    const BigInt plain = PlayerManager::instance().BossCoin();
    // Taken as text while the popup is open, to be held against the coins found after Exit().
    const std::string shown = text(win.CoinText);
    EXPECT_NE(shown, plain.ToString()) << "the fan's bonus is in the figure";

    win.Exit();
    BigInt paid;
    // The list holds weak references and may contain inactive coins; entries that are gone or
    // inactive are left out of the sum.
    for (auto& w : MgrCoin::instance()->coins)
        if (CtrCoin* c = w.get(); c && c->gameObject()->activeSelf()) paid = paid + c->Coin;
    // The exact amount is compared first, then its text, since the popup's figure exists only as
    // text and two different amounts could be written alike.
    EXPECT_EQ(paid, MgrCoin::Payout(plain));
    EXPECT_EQ(paid.ToString(), shown);
}

class AtTheRebirthLevel : public ScreenWorld {
protected:
    std::string stage() const override { return "1,0,0,45,40,0,0,true,true,true"; }
};

TEST_F(AtTheRebirthLevel, WithNoAdvertisementTheRebirthButtonSaysSoAndComesBackWithOne) {
    using eng::platform::AdPolicy;
    // Set before the popup opens, so its first state is already the one without an advertisement.
    eng::platform::Ads::instance().setPolicy(AdPolicy::NoFill);
    frames(2);
    PopRebirth& rebirth = open<PopRebirth>();
    frames(2);
    EXPECT_TRUE(rebirth.Get_ADBtn.noFill->gameObject()->activeSelf());
    EXPECT_FALSE(rebirth.Get_ADBtn.ad->gameObject()->activeSelf());
    EXPECT_FALSE(rebirth.LockedBtn->gameObject()->activeSelf());
    EXPECT_EQ(engine->find("UIRoot/PopRoot/PopRebirth/BG/Get_ADBtn_noFill/Text")->getComponent<eng::Text>()->text(),
              "NO AD READY");

    // The popup stays open while the policy changes, so the button has to switch over by itself,
    // without a new opening.
    eng::platform::Ads::instance().setPolicy(AdPolicy::Always);
    frames(60);  // an advertisement loads
    EXPECT_TRUE(rebirth.Get_ADBtn.ad->gameObject()->activeSelf());
    EXPECT_FALSE(rebirth.Get_ADBtn.noFill->gameObject()->activeSelf());

    // Advertisements are still allowed at this point, so the hidden advertisement button shows
    // that the level decides first. The popup is closed and reopened before the check.
    data().level = 10;  // below the rebirth level: only the locked button
    MgrUI::instance()->showPopup<PopRebirth>(false);
    open<PopRebirth>();
    frames(2);
    EXPECT_TRUE(rebirth.LockedBtn->gameObject()->activeSelf());
    EXPECT_FALSE(rebirth.Get_ADBtn.ad->gameObject()->activeSelf());
    EXPECT_FALSE(rebirth.Get_ADBtn.noFill->gameObject()->activeSelf());
}

}  // namespace
