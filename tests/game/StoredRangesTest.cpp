// Every int and float field of every record at the ends of what a load takes,
// and just past them, and every amount at nothing and far past play, on the
// real main scene. What loads is played (hits, a critical hit, coins dropped
// and collected, every kind of purchase, the name step, a level reward and a
// boss win), saved, and the save loads back with no complaint and plays again;
// what does not load is kept aside and the game starts from the record's default.
#include "tests/game/DuelFixture.h"

#include "game/data/RecordField.h"
#include "game/economy/CtrCoin.h"
#include "game/economy/InfoSkin.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/ModelFans.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopFans.h"
#include "game/ui/PopName.h"
#include "game/ui/PopSkin.h"
#include "game/ui/SkinItem.h"
#include "engine/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cctype>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace duel {
namespace {

enum class Expect { Loads, Mended, Refused };

struct Value {
    std::string text;
    Expect expect;
};

// One field of one record: where it sits and the values walked through.
struct Field {
    const char* name;
    const char* key;
    size_t group, index;
    std::vector<Value> values;
};

// Test names and failures name the field, not its bytes.
void PrintTo(const Field& f, std::ostream* os) { *os << f.key << " " << f.name; }

const std::string kMax = std::to_string(RecordField::kMaxCount);
const std::string kPastMax = std::to_string(RecordField::kMaxCount + 1);
constexpr const char* kIntMax = "2147483647";
constexpr const char* kPastInt = "2147483648";

// The records the walk starts from: a player past the tutorial with two fans won
// at level 2 and three skins owned, the last one worn.
const std::map<std::string, std::string> kBase = {
    {"Player", PlayerRecord{}.text()},
    {"Guide", "16,0,false,false,true"},
    {"Fans", "115|2|0,False,0|2,True,0.03|2,True,0.075|0,False,0"},
    {"Skin", "0,1,11|11|3"},
};

// The two ends a load takes, and the values just past them.
std::vector<Value> ends(const std::string& lo, const std::string& hi, const std::string& below,
                        const std::string& above, Expect inside = Expect::Loads, Expect outside = Expect::Refused) {
    return {{lo, inside}, {hi, inside}, {below, outside}, {above, outside}};
}
// A count or level: [lo, kMax].
std::vector<Value> count(const std::string& lo, const std::string& below) { return ends(lo, kMax, below, kPastMax); }
// An amount: nothing, and one of 301 digits (shown as "Max").
std::vector<Value> amount() { return {{"0", Expect::Loads}, {"1" + std::string(300, '0'), Expect::Loads}}; }

const std::vector<Field> kFields = {
    {"Money_Coin", "Player", 0, 2, amount()},
    {"LevelUpCoins", "Player", 0, 6, amount()},
    {"HP.price", "Player", 1, 1, amount()},
    {"HP.hp", "Player", 1, 2, amount()},
    {"ATK.price", "Player", 2, 1, amount()},
    {"ATK.atk", "Player", 2, 2, amount()},
    {"CTR.price", "Player", 3, 1, amount()},
    {"CTR_DMG.price", "Player", 4, 1, amount()},
    {"infoEnemy._HP_A", "Player", 5, 1, amount()},
    {"infoEnemy._HP_B", "Player", 5, 2, amount()},
    {"infoEnemy.Coin", "Player", 5, 3, amount()},
    {"infoEnemy.ATK", "Player", 5, 4, amount()},
    {"infoboss.HP0", "Player", 6, 1, amount()},
    {"infoboss.HP1", "Player", 6, 2, amount()},
    {"infoboss.HP", "Player", 6, 3, amount()},
    {"infoboss.Coin", "Player", 6, 4, amount()},
    {"infoboss.ATK", "Player", 6, 5, amount()},
    {"level_boss", "Player", 0, 0, count("1", "0")},
    {"CurKillCount_boss", "Player", 0, 1, ends("0", "300000004", "-1", "300000005")},
    {"Money_Diamond", "Player", 0, 3, ends("-2147483648", kIntMax, "-2147483649", kPastInt)},
    {"level", "Player", 0, 4, count("1", "0")},
    {"CurKillCount", "Player", 0, 5, count("0", "-1")},
    {"HP.level", "Player", 1, 0, count("1", "0")},
    {"ATK.level", "Player", 2, 0, count("1", "0")},
    {"CTR.level", "Player", 3, 0, count("1", "0")},
    {"CTR._ctr", "Player", 3, 2, ends("0", "1", "-0.0001", "1.0001")},
    {"CTR_DMG.level", "Player", 4, 0, count("1", "0")},
    {"CTR_DMG._CtrDmg", "Player", 4, 2, ends("0", "1e+07", "-0.0001", "1.0001e7")},
    {"infoEnemy.Count", "Player", 5, 0, count("0", "-1")},
    {"infoboss.Count", "Player", 6, 0, count("0", "-1")},
    {"rebirthCount", "Player", 7, 0, ends("0", "1000000", "-1", "1000001")},
    {"GuideStep", "Guide", 0, 0, count("0", "-1")},
    {"killCount_Guide", "Guide", 0, 1, count("0", "-1")},
    {"curPrice", "Fans", 0, 0, ends("0", kIntMax, "-1", kPastInt)},
    // The count follows from the fans won: any other count in range is recounted.
    {"lockedCount", "Fans", 1, 0, ends("0", "4", "-1", "5", Expect::Mended)},
    {"crit-chance fan level", "Fans", 3, 0, ends("1", kMax, "-1", kPastMax)},
    {"crit-chance fan rate", "Fans", 3, 2, ends("0", "1e+15", "-0.0001", "1.1e15")},
    {"crit-damage fan rate", "Fans", 4, 2, ends("0", "1e+15", "-0.0001", "1e36")},
    {"owned skin", "Skin", 0, 1, ends("1", "10", "-1", "12")},
    // A worn skin that names no owned skin wears skin 0.
    {"worn skin", "Skin", 1, 0, ends("0", "11", "-1", "12", Expect::Loads, Expect::Mended)},
};

// TEXT with field INDEX of group GROUP replaced by VALUE.
std::string replaced(const std::string& text, size_t group, size_t index, const std::string& value) {
    std::vector<std::string> groups;
    for (std::string_view g : RecordField::split(text, '|')) groups.emplace_back(g);
    std::vector<std::string> fields;
    for (std::string_view f : RecordField::split(groups.at(group), ',')) fields.emplace_back(f);
    fields.at(index) = value;
    std::string out;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) out += '|';
        if (i != group) {
            out += groups[i];
            continue;
        }
        for (size_t j = 0; j < fields.size(); ++j) out += (j > 0 ? "," : "") + fields[j];
    }
    return out;
}

class StoredRanges : public DuelWorld, public ::testing::WithParamInterface<Field> {
protected:
    std::map<std::string, std::string> stored_;

    void store(eng::Prefs& prefs) const override {
        for (auto& [k, v] : stored_) prefs.setString(k, v);
    }
    void SetUp() override {}
    void start(std::map<std::string, std::string> records) {
        stored_ = std::move(records);
        DuelWorld::SetUp();
    }
    // The error lines about each record since the last call, by key.
    static std::map<std::string, std::vector<std::string>> complaints() {
        std::map<std::string, std::vector<std::string>> out;
        for (auto& l : eng::Log::take())
            for (auto& [key, unused] : kBase)
                if (l.level == eng::LogLevel::Error && l.text.rfind(key + " record", 0) == 0)
                    out[key].push_back(l.text);
        return out;
    }
    // Every record loaded as it stood.
    static void expectNoComplaint(const std::map<std::string, std::string>& records) {
        for (auto& [key, lines] : complaints())
            EXPECT_TRUE(lines.empty()) << key << ": " << records.at(key) << "\n" << lines[0];
    }
    void press(std::string_view path) {
        eng::GameObject* go = engine->find(path);
        if (!go || !go->activeInHierarchy()) return;
        const eng::Vec2 at = eng::RectTransform::rectOf(*go).center();
        engine->input().pushPointer(eng::PointerEvent::Kind::Down, at);
        frame();
        engine->input().pushPointer(eng::PointerEvent::Kind::Up, at);
        frame();
    }
    void hits(int frameCount) {
        for (int i = 0; i < frameCount; ++i) {
            if (i % 10 == 0) GameCtr::instance()->OnBtnClick();
            frame();
        }
    }
    void play();
    // Plays, quits, and starts again from what the quit saved: every record loads as saved.
    void playSaveAndPlayAgain() {
        play();
        if (HasFatalFailure()) return;
        engine->notifyQuit();
        std::map<std::string, std::string> saved;
        for (auto& [key, unused] : kBase) saved[key] = engine->prefs().getString(key);
        TearDown();
        start(saved);
        expectNoComplaint(saved);
        hits(120);
    }
};

void StoredRanges::play() {
    PlayerManager& pm = PlayerManager::instance();
    hits(240);
    // A critical hit with every loaded factor in it.
    const float chance = data().CTR._ctr;
    data().CTR._ctr = 1;
    pm.PlayerAtk();
    data().CTR._ctr = chance;
    // A drop of the opponent's reward, every pickup collected.
    MgrCoin::instance()->CreatCoins(pm.Enemy().Coin);
    for (auto& w : MgrCoin::instance()->coins)
        if (CtrCoin* c = w.get(); c && c->gameObject()->activeSelf()) c->Collect();
    frames(70);
    // Enough to buy one of everything.
    pm.ChangeMoney(BigInt(std::string_view("1" + std::string(300, '0'))), true);
    pm.ChangeMoney_Diamond(std::numeric_limits<int>::max(), true);
    pm.HPLevelUp();
    pm.AtkLevelUp();
    pm.CTRLevelUp();
    pm.CTR_DMGLevelUp();
    MgrUI::instance()->showPopup<PopFans>(true);
    frame();
    const std::string fans = "UIRoot/PopRoot/PopFans/BG/";
    press(fans + "UnlockBtn");
    for (int id = 0; id < ModelFans::kFans; ++id) press(fans + "Scroll View/Viewport/Content/" + std::to_string(id));
    MgrUI::instance()->showPopup<PopFans>(false);
    MgrUI::instance()->showPopup<PopSkin>(true);
    frame();
    for (auto& w : PopSkin::items)
        if (SkinItem* item = w.get(); item && item->info && !item->info->unlocked) {
            item->Locked();
            break;
        }
    MgrUI::instance()->showPopup<PopSkin>(false);
    frame();
    // The name the tutorial asks for moves its step on.
    MgrUI::instance()->showPopup<PopName>(true);
    if (PopName* name = MgrUI::instance()->gameObject()->getComponent<PopName>()) name->End("Walker");
    pm.LevelUp(true);
    pm.LevelUp_boss();
    hits(120);
}

TEST_P(StoredRanges, EachEndOfAFieldLoadsAndPlaysAndSavesWhatLoadsBackAndPastItIsKeptAside) {
    const Field& f = GetParam();
    for (const Value& v : f.values) {
        SCOPED_TRACE(std::string(f.name) + " = " + v.text);
        std::map<std::string, std::string> records = kBase;
        const std::string text = replaced(records.at(f.key), f.group, f.index, v.text);
        records[f.key] = text;
        start(records);
        const std::vector<std::string> said = complaints()[f.key];
        EXPECT_EQ(said.size(), v.expect == Expect::Loads ? 0u : 1u) << (said.empty() ? "" : said[0]);
        const std::string kept = std::string(f.key) + ".unreadable";
        EXPECT_EQ(engine->prefs().hasKey(kept), v.expect == Expect::Refused);
        if (v.expect == Expect::Refused) {
            EXPECT_EQ(engine->prefs().getString(kept), text);
        }

        playSaveAndPlayAgain();
        if (HasFatalFailure()) return;
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, StoredRanges, ::testing::ValuesIn(kFields), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.key) + "_" + info.param.name) name += std::isalnum(c) ? c : '_';
    return name;
});

// Every field at the top of its range at once: the largest factors a critical hit multiplies together.
TEST_F(StoredRanges, EveryFieldAtItsLargestAtOncePlays) {
    std::map<std::string, std::string> records = kBase;
    PlayerRecord p;
    p.stage = kMax + ",300000004,0," + kIntMax + "," + kMax + "," + kMax + ",0,true,true,true";
    p.hp = kMax + ",100000,150000";
    p.atk = kMax + ",50000,30000";
    p.ctr = kMax + ",75000,1";
    p.ctrDmg = kMax + ",100000,1e+07";
    p.enemy = kMax + ",60000,110000,30000,2430";
    p.boss = kMax + ",660000,900000,660000,1000000,2000,true";
    p.rebirth = "1000000";
    records["Player"] = p.text();
    records["Guide"] = kMax + "," + kMax + ",false,false,true";
    records["Fans"] = std::string(kIntMax) + "|4|" + kMax + ",True,1e+15|" + kMax + ",True,1e+15|" + kMax +
                      ",True,1e+15|" + kMax + ",True,1e+15";
    start(records);
    expectNoComplaint(records);
    playSaveAndPlayAgain();
}

}  // namespace
}  // namespace duel
