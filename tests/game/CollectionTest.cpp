// Fans, skins and the three collection popups, on the real main scene.
#include "tests/game/DuelFixture.h"

#include "game/core/MgrMsg.h"
#include "game/data/RecordField.h"
#include "game/economy/CtrCoin.h"
#include "game/economy/Fans_ATK.h"
#include "game/economy/Fans_CTR.h"
#include "game/economy/InfoFans.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/MgrFans.h"
#include "game/economy/MgrSkin.h"
#include "game/economy/ModelFans.h"
#include "game/economy/ModelSkin.h"
#include "game/ui/FansItem.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopFans.h"
#include "game/ui/PopMap.h"
#include "game/ui/PopMapItem.h"
#include "game/ui/PopSkin.h"
#include "game/ui/SkinItem.h"
#include "engine/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <map>
#include <vector>

namespace duel {
namespace {

// A world whose store starts with the given records.
class Collections : public DuelWorld {
protected:
    // Texts by record name. store() writes them and record() supplies player_, so both must be set
    // before start(). They stay as they are through TearDown(), which lets a test start a second
    // world with the same balances.
    std::map<std::string, std::string> stored;
    PlayerRecord player_;

    PlayerRecord record() const override { return player_; }
    void store(eng::Prefs& prefs) const override {
        for (auto& [k, v] : stored) prefs.setString(k, v);
    }
    // Does nothing, so the test framework's own call starts no world: a test first chooses its
    // records, then calls start() or startWith(). Tests with several cases call TearDown() between
    // them.
    void SetUp() override {}
    void start() { DuelWorld::SetUp(); }
    void startWith(std::map<std::string, std::string> records) {
        stored = std::move(records);
        start();
    }
    // A player with these balances and no chance of a critical hit.
    void balances(const std::string& coins, int diamonds) {
        // The coins go in as text, so the amount may exceed a built-in integer. With "600000" and
        // 0 the stage becomes "1,0,600000,0,1,0,0,true,true,true". The whole stage text is
        // replaced, so this must come before start().
        player_.stage = "1,0," + coins + "," + std::to_string(diamonds) + ",1,0,0,true,true,true";
        player_.ctr = "1,75000,0";
    }

    // The error lines since the last call that name KEY.
    static std::vector<std::string> errorsAbout(const std::string& key) {
        // take() empties the log, so lines that do not name the key are dropped here as well and a
        // later call will not find them.
        std::vector<std::string> lines;
        for (auto& l : eng::Log::take())
            if (l.level == eng::LogLevel::Error && l.text.find(key) != std::string::npos) lines.push_back(l.text);
        return lines;
    }
    ModelFans& fans() { return *ModelFans::instance(); }
    ModelSkin& skins() { return *ModelSkin::instance(); }
    eng::GameObject* find(std::string_view path) { return engine->find(path); }
    // A path that leads nowhere counts as not shown, the same as an object that is hidden itself
    // or under a hidden parent.
    bool shown(std::string_view path) {
        eng::GameObject* go = find(path);
        return go && go->activeInHierarchy();
    }
    template <class W>
    W* widget(std::string_view path) {
        eng::GameObject* go = find(path);
        return go ? go->getComponent<W>() : nullptr;
    }
    // Looks the control up by its base type, so buttons and toggles work alike, then presses the
    // middle of its rectangle as a finger would. A failed ASSERT leaves only this function, not
    // the calling test.
    void click(std::string_view path) {
        auto* b = widget<eng::Selectable>(path);
        ASSERT_NE(b, nullptr) << path;
        const eng::Rect r = eng::RectTransform::rectOf(*b->gameObject());
        press(r.center());
    }
    // Down and up go in separate frames, so the press is handled before the release. A click
    // therefore moves the game on by two frames.
    void press(eng::Vec2 at) {
        engine->input().pushPointer(eng::PointerEvent::Kind::Down, at);
        frame();
        engine->input().pushPointer(eng::PointerEvent::Kind::Up, at);
        frame();
    }
    // The extra frame lets the popup settle before a test reads or presses its rows.
    template <class P>
    void open() {
        MgrUI::instance()->showPopup<P>(true);
        frame();
    }
    std::string text(std::string_view path) {
        auto* t = widget<eng::Text>(path);
        return t ? t->text() : "<none>";
    }
    // Both paths end in a slash, so the name of a row or button can be added directly.
    const std::string kFans = "UIRoot/PopRoot/PopFans/BG/";
    const std::string kSkins = "UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/";
};

TEST_F(Collections, ANewPlayerHasNoFansAndWearsSkinZeroAndSavesTheDefaults) {
    start();
    // The fields are the price of the next win, the number of fans won, then level, won and bonus
    // for fans 0 to 3. The skin text below holds the owned ids, the worn id and the number owned.
    EXPECT_EQ(fans().SaveData(), "10|0|0,False,0|0,False,0|0,False,0|0,False,0");
    EXPECT_EQ(skins().SaveData(), "0|0|1");
    const std::vector<std::string> conts{"+5% more income", "+2.5% crit.chance", "+5% crit.damage",
                                         "+50% str.boost damage"};
    for (int id = 0; id < 4; ++id) EXPECT_EQ(fans().GetByID(id)->GetCont(), conts[id]) << id;
    EXPECT_TRUE(MgrFans::instance()->fans_use.empty());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(shown("Root/fans/" + std::to_string(i))) << i;
    EXPECT_TRUE(shown("Root/Player/0"));
    for (int i = 1; i < 12; ++i) EXPECT_FALSE(shown("Root/Player/" + std::to_string(i))) << i;
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.0f);
}

TEST_F(Collections, FourWinsCostTenFortyFiveOneHundredFifteenAndTwoHundredTwentyThenOnlyTheEventIsSent) {
    balances("0", 1000);
    start();
    open<PopFans>();
    // Holds the balance before a click less the balance after it. The four wins cost 10 + 45 + 115
    // + 220 = 390 of the 1000 diamonds, so the fifth click is free because no fan is left, not
    // because the money ran out.
    std::vector<int> paid;
    for (int i = 0; i < 5; ++i) {
        const int before = data().Money_Diamond;
        click(kFans + "UnlockBtn");
        paid.push_back(before - data().Money_Diamond);
    }
    EXPECT_EQ(paid, (std::vector<int>{10, 45, 115, 220, 0}));
    // Despite its name, lockedCount goes up with the wins: it is 4 once there is nothing left to
    // win.
    EXPECT_EQ(fans().lockedCount, 4);
    EXPECT_TRUE(fans().infos_unlock.empty());
    EXPECT_EQ(MgrFans::instance()->fans_use.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shown("Root/fans/" + std::to_string(i)));
        EXPECT_EQ(fans().GetByID(i)->level, 1);
        EXPECT_EQ(fans().GetByID(i)->price, 25);
    }
    // Every shown fan dances the dance chosen last.
    for (auto& w : MgrFans::instance()->fans_use) EXPECT_EQ(w->currentStateName(), MgrFans::instance()->danceStr);
}

TEST_F(Collections, TheFirstWinSwitchesItsRowToTheLevelUpPartAndShowsTheNextPriceBar) {
    balances("0", 30);
    start();
    open<PopFans>();
    int updates = 0;
    // Added after the popup has opened, so only messages caused by the click are counted.
    MgrMsg::UpdataUI.add([&] { ++updates; });
    click(kFans + "UnlockBtn");
    EXPECT_EQ(data().Money_Diamond, 20);
    EXPECT_EQ(updates, 1);
    // The click does not tell which fan was won, so the test looks for it and builds the row's
    // path from its id.
    int won = -1;
    for (int i = 0; i < 4; ++i)
        if (fans().GetByID(i)->unlocked) won = i;
    ASSERT_GE(won, 0);
    const std::string row = kFans + "Scroll View/Viewport/Content/" + std::to_string(won) + "/";
    EXPECT_TRUE(shown(row + "levelUpBtn"));
    EXPECT_FALSE(shown(row + "locked"));
    EXPECT_EQ(text(row + "LVBG/Text"), "LV1");
    EXPECT_EQ(text(kFans + "UnlockBtn/fillBG/Diamond/Text"), "45");
    // Paying 10 of 30 leaves 20 diamonds towards the next price of 45, so the bar is about 0.44
    // full.
    EXPECT_FLOAT_EQ(widget<eng::Image>(kFans + "UnlockBtn/fillBG/Diamond")->fillAmount(), 20.0f / 45.0f);
    // Only the price and the count are compared, since the rest of the text depends on which fan
    // was won.
    EXPECT_EQ(fans().SaveData().substr(0, 5), "45|1|");
}

TEST_F(Collections, FanLevelsPayTheirTableAndLevelFiveAndBeyondPayOneHundredFifty) {
    balances("0", 2000);
    // Fans 1 and 3 are won and at level 1. Fan 3 is the attack fan, which starts here with a bonus
    // of 0.5.
    startWith({{"Fans", "115|2|0,False,0|1,True,0.025|0,False,0|1,True,0.5"}});
    open<PopFans>();
    const std::string row = kFans + "Scroll View/Viewport/Content/3";
    const std::vector<int> price{25, 50, 80, 110, 150, 150, 150};
    // A step adds 0.15 times the level being left: from 0.5, level 1 adds 0.15 for 0.65, level 2
    // adds 0.3 for 0.95, and level 7 adds 1.05 for 4.7. Sums of floats drift a little, hence the
    // tolerance below.
    const std::vector<float> rate{0.65f, 0.95f, 1.4f, 2.0f, 2.75f, 3.65f, 4.7f};
    for (size_t i = 0; i < price.size(); ++i) {
        SCOPED_TRACE(i);
        const int before = data().Money_Diamond;
        click(row);
        EXPECT_EQ(before - data().Money_Diamond, price[i]);
        EXPECT_NEAR(fans().fans_ATK->rate, rate[i], 1e-5);
    }
    EXPECT_EQ(text(row + "/LVBG/Text"), "LV8");
    // A fan not won levels nothing.
    const int before = data().Money_Diamond;
    // The seven levels cost 715 of the 2000 diamonds, so 1285 remain and it is not a lack of money
    // that stops this click.
    click(kFans + "Scroll View/Viewport/Content/0");
    EXPECT_EQ(data().Money_Diamond, before);
    EXPECT_EQ(fans().GetByID(0)->level, 0);
}

TEST_F(Collections, AFanAtTheHighestLevelARecordHoldsLevelsNoMoreAndCostsNothing) {
    const std::string top = std::to_string(RecordField::kMaxCount);
    // Fan 3 already stands at the top level, and there are diamonds to spare, so it is the level
    // limit that has to refuse the click.
    const std::string record = "115|2|0,False,0|1,True,0.025|0,False,0|" + top + ",True,1e+15";
    balances("0", 2000);
    startWith({{"Fans", record}});
    open<PopFans>();
    click(kFans + "Scroll View/Viewport/Content/3");
    EXPECT_EQ(data().Money_Diamond, 2000);
    EXPECT_EQ(fans().fans_ATK->level, RecordField::kMaxCount);
    EXPECT_EQ(fans().SaveData(), record);
    // One level below it, the last level is paid for and its bonus stops where a record stops.
    TearDown();
    const std::string below = std::to_string(RecordField::kMaxCount - 1);
    // player_ still holds the balances set above, so this world starts with 2000 diamonds again.
    // The step costs the flat 150, reaches kMaxCount and leaves the bonus at 1e+15, which gives
    // the very text used in the first half.
    startWith({{"Fans", "115|2|0,False,0|1,True,0.025|0,False,0|" + below + ",True,1e+15"}});
    open<PopFans>();
    click(kFans + "Scroll View/Viewport/Content/3");
    EXPECT_EQ(data().Money_Diamond, 2000 - 150);
    EXPECT_EQ(fans().SaveData(), record);
}

TEST_F(Collections, RecordsLoadAndSaveBackByteForByte) {
    struct Case {
        const char* fans;
        const char* skin;
    };
    // The first field goes with the number won: 45 after one, 115 after two, and 360 after four,
    // although nothing is left to win by then. Owned skins keep the order they were stored in, as
    // in "0,4,2", and are not sorted.
    const Case cases[] = {
        {"45|1|0,False,0|1,True,0.025|0,False,0|0,False,0", "0,1|1|2"},
        {"115|2|0,False,0|3,True,0.04|0,False,0|2,True,0.65", "0,4,2|2|3"},
        {"360|4|7,True,0.365|1,True,0.025|12,True,1.7|5,True,2", "0,11,3,1|11|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fans);
        startWith({{"Fans", c.fans}, {"Skin", c.skin}});
        EXPECT_EQ(fans().SaveData(), c.fans);
        EXPECT_EQ(skins().SaveData(), c.skin);
        // The quit event is handled in the next frame; after it the store must hold the very texts
        // the world started with.
        engine->input().pushApp(eng::AppEvent::Quit);
        frame();
        EXPECT_EQ(engine->prefs().getString("Fans"), c.fans);
        EXPECT_EQ(engine->prefs().getString("Skin"), c.skin);
        EXPECT_FALSE(engine->prefs().hasKey("Fans.unreadable"));
        TearDown();
    }
}

TEST_F(Collections, ADamagedRecordIsKeptAsideWithOneErrorLineAndItsDefaultLoads) {
    struct Case {
        const char* key;
        const char* text;
    };
    // A field that cannot be read or lies out of range spoils its whole record: 5 fans won where
    // there are four, skin 12 where the ids run from 0 to 11, a skin listed twice, a list without
    // skin 0. A count that merely disagrees with the fans, such as 2 for one fan won, is mended
    // instead, as the next test shows.
    const Case cases[] = {
        {"Fans", "ten|0|0,false,0|0,false,0|0,false,0|0,false,0"},
        {"Fans", "10|0|0,false,0|0,false,0"},
        {"Fans", "45|1|0,False,0|1,maybe,0.025|0,False,0|0,False,0"},
        {"Fans", "45|1|0,False,0|1,True,nan|0,False,0|0,False,0"},
        {"Fans", "45|5|0,False,0|1,True,0.025|0,False,0|0,False,0"},
        {"Fans", "45|1|0,False,0|2,True,1e36|0,False,0|0,False,0"},  // a bonus no hit can be multiplied by
        {"Fans", "45|1|0,False,0|2,True,-0.5|0,False,0|0,False,0"},
        {"Skin", "0,12|0|2"},
        {"Skin", "0,1,1|1|3"},
        {"Skin", "1,2|1|2"},  // skin 0 is everyone's
        {"Skin", "0,x|0|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        // Balances are set so that losing the player's own record along with the damaged one would
        // show.
        balances("123000", 77);
        startWith({{c.key, c.text}});
        const std::vector<std::string> lines = errorsAbout(c.key);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(engine->prefs().getString(std::string(c.key) + ".unreadable"), c.text);
        // The store holds only one of the two records, so both models stand at their defaults: one
        // because its text was refused, the other because it had none.
        EXPECT_EQ(fans().SaveData(), "10|0|0,False,0|0,False,0|0,False,0|0,False,0");
        EXPECT_EQ(skins().SaveData(), ModelSkin::defaulStr);
        // Nothing else is lost.
        EXPECT_EQ(data().Money_Diamond, 77);
        EXPECT_EQ(data().Money_Coin, BigInt(std::int64_t{123000}));
        TearDown();
    }
}

TEST_F(Collections, ARecordThatDisagreesWithItselfKeepsWhatWasBoughtAndSaysWhatItMended) {
    struct Case {
        const char* key;
        const char* text;
        const char* saved;  // what the mended record saves as
        const char* named;  // what the error line names
        int fansShown;
        int worn;
    };
    // Mending favours the player. A fan at level 3 without the won flag becomes won, a won fan at
    // level 0 goes to level 1, and the count follows the fans that are won after that. A worn skin
    // that is not owned gives way to skin 0, and a skin text that holds only its list gets the
    // other two fields.
    const Case cases[] = {
        {"Fans", "45|2|0,False,0|1,True,0.025|0,False,0|0,False,0", "45|1|0,False,0|1,True,0.025|0,False,0|0,False,0",
         "lockedCount 2 recounted as the 1 fans won", 1, 0},
        {"Fans", "115|0|0,False,0|3,True,0.04|0,False,0|1,True,0.5", "115|2|0,False,0|3,True,0.04|0,False,0|1,True,0.5",
         "lockedCount 0 recounted as the 2 fans won", 2, 0},
        {"Fans", "45|1|0,False,0|0,True,0.025|0,False,0|0,False,0", "45|1|0,False,0|1,True,0.025|0,False,0|0,False,0",
         "fan 1 won at level 0 goes to level 1", 1, 0},
        {"Fans", "115|1|0,False,0|3,False,0.04|0,False,0|1,True,0.5",
         "115|2|0,False,0|3,True,0.04|0,False,0|1,True,0.5", "fan 1 levelled but not won is won", 2, 0},
        {"Skin", "0,1,3|12|3", "0,1,3|0|3", "the worn skin \"12\" is not an owned skin", 0, 0},
        {"Skin", "0,1|-1|2", "0,1|0|2", "the worn skin \"-1\" is not an owned skin", 0, 0},
        {"Skin", "0,4|zero|2", "0,4|0|2", "the worn skin \"zero\" is not an owned skin", 0, 0},
        {"Skin", "0,4", "0,4|0|2", "the worn skin \"\" is not an owned skin", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        balances("123000", 77);
        startWith({{c.key, c.text}});
        const std::vector<std::string> lines = errorsAbout(c.key);
        // There is one line even where two fields change: in the row that marks fan 1 as won, the
        // count also goes from 1 to 2. Stopping here on failure also protects the access to
        // lines[0] below.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        EXPECT_FALSE(engine->prefs().hasKey(std::string(c.key) + ".unreadable")) << "nothing was dropped";
        EXPECT_EQ(std::string(c.key) == "Fans" ? fans().SaveData() : skins().SaveData(), c.saved);
        EXPECT_EQ(MgrFans::instance()->fans_use.size(), static_cast<size_t>(c.fansShown));
        EXPECT_EQ(skins().curSkin->id, c.worn);
        EXPECT_TRUE(shown("Root/Player/" + std::to_string(c.worn)));
        // What is saved loads back as it stands.
        const std::string saved = c.saved;
        TearDown();
        // Starting on the mended text must change nothing and log nothing; otherwise the same
        // record would be mended again at the next start.
        startWith({{c.key, saved}});
        EXPECT_EQ(std::string(c.key) == "Fans" ? fans().SaveData() : skins().SaveData(), saved);
        EXPECT_TRUE(errorsAbout(c.key).empty());
        TearDown();
    }
}

TEST_F(Collections, TheWornSkinComesFromItsOwnedListAndTheListDecidesTheCount) {
    struct Case {
        const char* text;
        int current;
        int count;
    };
    // Skin 5 is not in the list 0,1, so skin 0 is worn. A count of 7 for two ids becomes 2, and a
    // count of 1 for three ids becomes 3.
    const Case cases[] = {{"0,1|5|2", 0, 2}, {"0,1|1|7", 1, 2}, {"0,3,1|3|1", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        startWith({{"Skin", c.text}});
        EXPECT_EQ(skins().curSkin->id, c.current);
        EXPECT_EQ(skins().skinCount, c.count);
        EXPECT_TRUE(shown("Root/Player/" + std::to_string(c.current)));
        EXPECT_FALSE(engine->prefs().hasKey("Skin.unreadable"));
        TearDown();
    }
}

TEST_F(Collections, TheSkinTableHoldsItsPricesAndBonuses) {
    start();
    struct Row {
        int id;
        const char* coins;
        int diamonds;
        float atk, speed;
    };
    // Prices are given as texts because those of skins 4 and 11 do not fit a 64-bit integer. The
    // bonuses are fractions, so 0.3 means 30 % more.
    const Row rows[] = {{0, "0", 0, 0, 0},           {1, "500000", 0, 0.1f, 0},
                        {2, "500000000000", 0, 0.3f, 0.05f},
                        {3, "1000000000000000000", 50, 0.6f, 0.15f},
                        {4, "1000000000000000000000000", 65, 1.0f, 0.3f},
                        {11, "1000000000000000000000000000000000000000000000000000000000000000000", 170, 6.6f, 2.75f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const InfoSkin* s = skins().GetSkin(r.id);
        EXPECT_EQ(s->price_coin, BigInt(r.coins));
        EXPECT_EQ(s->Diamond, r.diamonds);
        EXPECT_NEAR(s->ATK_reat, r.atk, 1e-5);
        EXPECT_NEAR(s->Speed, r.speed, 1e-5);
    }
    EXPECT_EQ(skins().curPrice_Diamond, 170);
}

TEST_F(Collections, SkinRowsShowTheirBonusesAndOnlyThePricesTheyAskForWithBarsFullOnlyAtThePrice) {
    struct Case {
        int diamonds;
        float bar3;
    };
    // One diamond short of skin 3's price of 50, exactly at it, and well above it. The fans' price
    // bar fills in proportion, but this one must show 0 at 49 diamonds, not 0.98.
    for (const Case c : {Case{49, 0.0f}, Case{50, 1.0f}, Case{170, 1.0f}}) {
        SCOPED_TRACE(c.diamonds);
        balances("0", c.diamonds);
        start();
        open<PopSkin>();
        EXPECT_EQ(text(kSkins + "3/cont"), "+15%auto slap speed+60%ATK");
        EXPECT_EQ(widget<eng::Image>(kSkins + "3/LockBtn/Diamond")->fillAmount(), c.bar3);
        // Skin 1 asks for coins alone: its row has no diamond tile to read as a price of 0.
        EXPECT_FALSE(shown(kSkins + "1/LockBtn/Diamond"));
        EXPECT_FALSE(shown(kSkins + "1/LockBtn/DiamondBack"));
        EXPECT_TRUE(shown(kSkins + "1/LockBtn/Coin"));
        EXPECT_TRUE(shown(kSkins + "3/LockBtn/Diamond"));
        // A price asked alone sits in the middle of its button, over its slot; two stack apart.
        auto rect = [&](int row, const char* part) {
            return eng::RectTransform::rectOf(*find(kSkins + std::to_string(row) + "/LockBtn" + part));
        };
        EXPECT_NEAR(rect(1, "/Coin").center().y, rect(1, "").center().y, 1);
        EXPECT_NEAR(rect(1, "/CoinBack").center().y, rect(1, "").center().y, 1);
        // With two prices the slots must not touch or overlap.
        EXPECT_LT(rect(3, "/CoinBack").yMax(), rect(3, "/DiamondBack").y);
        EXPECT_NEAR(rect(3, "/Coin").center().y, rect(3, "/CoinBack").center().y, 1);
        // This is the midpoint between the outer edges of the two slots: the pair as a whole is
        // centred on the button, though neither slot is.
        EXPECT_NEAR((rect(3, "/CoinBack").y + rect(3, "/DiamondBack").yMax()) / 2, rect(3, "").center().y, 1);
        TearDown();
    }
}

TEST_F(Collections, SkinFourSpeedsTheClockAtStartUpAndAfterAPopup) {
    startWith({{"Skin", "0,4|4|2"}});
    // Skin 4 has a speed bonus of 0.3, which the clock takes as 1 + 0.3.
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.3f);
    open<PopMap>();
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 0.0f);
    MgrUI::instance()->showPopup<PopMap>(false);
    // The open popup stopped the clock. Closing it must bring back the worn skin's speed, not the
    // plain 1.
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.3f);
}

TEST_F(Collections, BuyingSkinOneWearsItChangesTheModelAndPutsThePlayerBackToIdel) {
    balances("600000", 0);
    start();
    // The player has to be in the middle of a slap when the skin is bought, or the return to idel
    // would not show.
    ASSERT_TRUE(runUntil([&] { return playerState() == StateName::att; }));
    open<PopSkin>();
    // Straight to the handler, so that no frame moves the player on.
    find(kSkins + "1")->getComponent<SkinItem>()->Locked();
    // Skin 1 costs 500000 of the 600000 coins. The 100000 left are far below skin 2's price, which
    // the end of this test relies on.
    EXPECT_EQ(data().Money_Coin, BigInt(std::int64_t{100000}));
    EXPECT_FALSE(shown(kSkins + "1/LockBtn"));
    EXPECT_TRUE(widget<eng::Toggle>(kSkins + "1")->isOn());
    EXPECT_FALSE(widget<eng::Toggle>(kSkins + "0")->isOn());
    EXPECT_EQ(skins().curSkin->id, 1);
    EXPECT_EQ(skins().SaveData(), "0,1|1|2");
    EXPECT_TRUE(shown("Root/Player/1"));
    EXPECT_FALSE(shown("Root/Player/0"));
    // The old animator belongs to the model that has just been hidden, so the player must now hold
    // the new model's one.
    EXPECT_EQ(player()->ani.get(), MgrSkin::instance()->curAni.get());
    // Back to idel, which readies the next slap at once.
    EXPECT_EQ(playerState(), StateName::attReady);
    // Too few coins for skin 2: nothing changes.
    click(kSkins + "2/LockBtn");
    EXPECT_FALSE(skins().GetSkin(2)->unlocked);
    EXPECT_EQ(data().Money_Coin, BigInt(std::int64_t{100000}));
}

TEST_F(Collections, SwitchingSkinsWhileTheEnemyIsDyingChangesOnlyTheModel) {
    player_.atk = "1,50000,100000000";  // every slap kills
    startWith({{"Skin", "0,1|0|2"}});
    ASSERT_TRUE(runUntil([&] { return enemy()->curStateName() == StateName::died; }));
    open<PopSkin>();
    // Read after the popup has opened, so the comparison covers only what the click does.
    const StateName before = playerState();
    int updates = 0;
    MgrMsg::UpdataUI.add([&] { ++updates; });
    click(kSkins + "1");
    EXPECT_EQ(skins().curSkin->id, 1);
    EXPECT_TRUE(shown("Root/Player/1"));
    EXPECT_EQ(playerState(), before);
    EXPECT_EQ(updates, 0);
}

TEST_F(Collections, BuyingASkinWhileTheEnemyIsDyingLetsItDieAndTheNextOneCome) {
    player_.atk = "1,50000,100000000";  // every slap kills
    balances("600000", 0);
    start();
    ASSERT_TRUE(runUntil([&] { return enemy()->curStateName() == StateName::died; }));
    // Kept to tell the next opponent from this one. Once the popup is closed the pointer is only
    // compared, never followed, so it does not matter whether the object still exists.
    CtrEnemyNew* dying = enemy();
    open<PopSkin>();
    click(kSkins + "1/LockBtn");
    EXPECT_EQ(skins().curSkin->id, 1);
    EXPECT_EQ(dying->curStateName(), StateName::died) << "a dead opponent braced for a slap stays forever";
    // The popup has to go before the wait, so that the game can run on to the next opponent.
    MgrUI::instance()->showPopup<PopSkin>(false);
    EXPECT_TRUE(runUntil([&] { return enemy() != dying; })) << "no next opponent";
}

TEST_F(Collections, TheBonusesOfFansAndTheWornSkinMultiplyEveryHit) {
    balances("0", 0);
    // Attack fan at level 1 (+50 %), crit-damage fan irrelevant without crits, skin 1 (+10 %).
    startWith({{"Fans", "45|1|0,False,0|0,False,0|0,False,0|1,True,0.5"}, {"Skin", "0,1|1|2"}});
    // 30000 * 1.1 is 33000 with the skin, and * 1.5 makes 49500 with the fan. The bonuses
    // multiply; adding them up first would give 30000 * 1.6 = 48000.
    EXPECT_EQ(PlayerManager::instance().PlayerAtk(), BigInt(std::int64_t{30000}) * 1.1f * 1.5f);
}

TEST_F(Collections, TheMoreIncomeFanRaisesEveryCoinDrop) {
    startWith({{"Fans", "45|1|2,True,0.2|0,False,0|0,False,0|0,False,0"}});
    MgrCoin::instance()->CreatCoins(BigInt(std::int64_t{1000000}));
    BigInt total;
    // An entry may be an empty reference or a hidden pickup, so only active ones are added up.
    for (auto& w : MgrCoin::instance()->coins)
        if (CtrCoin* c = w.get(); c && c->gameObject()->activeSelf()) total = total + c->Coin;
    // Fan 0's bonus of 0.2 turns 1000000 into 1200000. The sum must match exactly, so splitting
    // the drop into pickups may not lose a remainder.
    EXPECT_EQ(total, BigInt(std::int64_t{1200000}));
}

TEST_F(Collections, TheMapListIsSizedAndRowsStandWhereTheirIdsSay) {
    player_.stage = "3,0,0,45,1,0,0,true,true,true";
    start();
    open<PopMap>();
    const PopMap* pop = MgrUI::instance()->gameObject()->getComponent<PopMap>();
    ASSERT_NE(pop, nullptr);
    // Stops the test before the fixed indexes 0, 1 and 11 are used on a shorter list.
    ASSERT_EQ(pop->items.size(), 12u);
    EXPECT_EQ(pop->root->sizeDelta().y, 3946.0f);
    const float y0 = pop->items[0]->gameObject()->transform().localPosition().y;
    // Rows stand 328 apart, so the last is at -169 - 11 * 328 = -3777. The list's height of 3946
    // leaves 169 beyond that position, as much as there is before the first row's.
    const float y11 = pop->items[11]->gameObject()->transform().localPosition().y;
    EXPECT_FLOAT_EQ(y0, -169.0f);
    EXPECT_FLOAT_EQ(y11, -3777.0f);
    EXPECT_FLOAT_EQ(pop->items[1]->gameObject()->transform().localPosition().y, -169.0f - 328.0f);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const PopMapItem& row = *pop->items[static_cast<size_t>(i)];
        // At stage 3, rows 0 and 1 are open and rows 2 to 11 are locked. A locked row carries the
        // path of its unlocked picture all the same.
        EXPECT_EQ(row.islocked, i >= 2);
        EXPECT_EQ(row.locked->gameObject()->activeSelf(), i >= 2);
        EXPECT_EQ(row.lockImage->activeSelf(), i >= 2);
        EXPECT_EQ(row.Unlocked->spritePath(), "Map/unlocked/" + std::to_string(i));
    }
}

TEST_F(Collections, ListsScrollByDragAndByWheelWithoutPressingTheRowUnderTheFinger) {
    balances("600000", 0);
    start();
    open<PopSkin>();
    auto* content = widget<eng::RectTransform>(kSkins.substr(0, kSkins.size() - 1));
    const float top = content->rect().y;
    // The drag starts on skin 1's buy button with 600000 coins in hand, more than the 500000 it
    // costs. If the release counted as a press, the skin would be bought and the check on unlocked
    // would fail.
    const eng::Rect row1 = eng::RectTransform::rectOf(*find(kSkins + "1/LockBtn"));
    const eng::Vec2 at = row1.center();
    auto& in = engine->input();
    in.pushPointer(eng::PointerEvent::Kind::Down, at);
    frame();
    // Ten moves of 30, with a frame for each, make 300, and the content must follow the pointer by
    // that same distance.
    for (int i = 1; i <= 10; ++i) {
        in.pushPointer(eng::PointerEvent::Kind::Move, {at.x, at.y - 30.0f * static_cast<float>(i)});
        frame();
    }
    in.pushPointer(eng::PointerEvent::Kind::Up, {at.x, at.y - 300});
    frame();
    EXPECT_NEAR(content->rect().y, top - 300, 0.5f);
    EXPECT_FALSE(skins().GetSkin(1)->unlocked);
    // Two wheel steps bring the list back by less than 100 of the 300. The hundred steps after
    // them must end at the starting position and not run past it.
    in.pushWheel(at, 2);
    frame();
    EXPECT_LT(content->rect().y, top - 200);
    EXPECT_GT(content->rect().y, top - 300);
    in.pushWheel(at, 100);
    frame();
    EXPECT_NEAR(content->rect().y, top, 0.5f);
}

}  // namespace
}  // namespace duel
