/*
 * Carries the player's progress from stored text into live fields, through play, and back into
 * text. Loading parses the whole text into a Record, which ApplyStage and ApplyAttributes copy to
 * the live fields; Rebirth runs the same two over the default record. During play the kill,
 * level-up and currency methods change those fields and report through MgrMsg events. The kill
 * targets and the rebirth rate are not saved but derived again from the stored counts. SaveData
 * writes its groups in the order Record::read expects, so the two have to change together.
 */
#include "game/data/PlayerData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/MgrMsg.h"
#include "game/data/CtrPersistence.h"
#include "game/data/RecordField.h"
#include "game/economy/MgrMap.h"
#include "engine/Engine.h"
#include "engine/io/Prefs.h"
#include "game/services/AnalyticsMgr.h"

namespace {

using Names = RecordField::Names;
using Group = RecordField::Group;

// A name's place in its table is the field index used when reading and the position in which the
// field is written. New fields belong at the end, because older records are recognised by how many
// fields a group has.
constexpr const char* kStage[] = {"level_boss", "CurKillCount_boss", "Money_Coin", "Money_Diamond", "level",
                                  "CurKillCount", "LevelUpCoins", "isSfx", "isMusic", "isVibbation"};
constexpr const char* kHp[] = {"HP.level", "HP.price", "HP.hp"};
constexpr const char* kAtk[] = {"ATK.level", "ATK.price", "ATK.atk"};
constexpr const char* kCtr[] = {"CTR.level", "CTR.price", "CTR._ctr"};
constexpr const char* kCtrDmg[] = {"CTR_DMG.level", "CTR_DMG.price", "CTR_DMG._CtrDmg"};
constexpr const char* kEnemy[] = {"infoEnemy.Count", "infoEnemy._HP_A", "infoEnemy._HP_B", "infoEnemy.Coin",
                                  "infoEnemy.ATK"};
constexpr const char* kBoss[] = {"infoboss.Count", "infoboss.HP0", "infoboss.HP1", "infoboss.HP",
                                 "infoboss.Coin",  "infoboss.ATK", "infoboss.firstEnter"};
constexpr const char* kRebirth[] = {"rebirthCount"};
constexpr const char* kWaiting[] = {"coinsWaiting"};
// The place in this array is the group number: the opponents are g[5] in Record::read, the waiting
// coins g[8].
constexpr std::array<Names, 9> kPlayerGroups{Names(kStage), Names(kHp),      Names(kAtk),
                                             Names(kCtr),   Names(kCtrDmg),  Names(kEnemy),
                                             Names(kBoss),  Names(kRebirth), Names(kWaiting)};
constexpr const char* kGuide[] = {"GuideStep", "killCount_Guide", "isGuide", "Guid_premiumsDiamond", "usedGuid"};

constexpr int kMax = RecordField::kMaxCount;
// Rewards double exactly at every rebirth, so only the size of a saved record
// bounds the count: a reward of 2 to this power still saves and loads in a moment.
constexpr int kMaxRebirth = 1000000;

// Kills needed for the next player level, half of level + 4 rounded up: 3 at levels 1 and 2, 4 at
// levels 3 and 4.
int levelTarget(int level) { return static_cast<int>(std::ceil((level + 4) * 0.5)); }

// Kills needed before the stage's boss is due: 7 on stage 1, 10 on stage 2.
int stageTarget(int level_boss) { return 3 * level_boss + 4; }

}  // namespace

// A parsed player record, complete before any live field changes, so text that fails halfway
// leaves PlayerData as it was. The optional members tell a field that was not stored from one
// stored as false or 0.
struct PlayerData::Record {
    int level_boss = 1;
    int CurKillCount_boss = 0;
    BigInt Money_Coin;
    int Money_Diamond = 0;
    bool fullStage = false;  // group 0 has the level fields and the settings
    int level = 1;
    int CurKillCount = 0;
    BigInt LevelUpCoins;
    bool isSfx = true, isMusic = true, isVibbation = true;
    Hp HP;
    Atk ATK;
    ::CTR CTR;
    ::CTR_DMG CTR_DMG;
    InfoEnemy infoEnemy;
    InfoBoss infoboss;
    std::optional<bool> firstEnter;
    std::optional<int> rebirthCount;
    std::vector<BigInt> coinsWaiting;

    // Throws RecordField::Error. Older records lack the level fields of
    // group 0, the boss's firstEnter or the rebirth group.
    static Record read(std::string_view text, bool fromDefault) {
        std::vector<Group> g = RecordField::groups(text, kPlayerGroups);
        Record r;
        const Group& stage = g[0];
        r.level_boss = stage.integer(0, 1, kMax);
        r.CurKillCount_boss = stage.integer(1, 0, stageTarget(kMax));
        r.Money_Coin = stage.big(2);
        r.Money_Diamond = stage.integer(3);
        // A shorter group is an older record; the level fields and settings then keep the defaults
        // above, and ApplyStage takes its other branch.
        r.fullStage = stage.size() >= 10;
        if (r.fullStage) {
            r.level = stage.integer(4, 1, kMax);
            r.CurKillCount = stage.integer(5, 0, kMax);
            r.LevelUpCoins = stage.big(6);
            r.isSfx = stage.boolean(7);
            r.isMusic = stage.boolean(8);
            r.isVibbation = stage.boolean(9);
        }
        using K = Group::Kind;
        for (size_t i = 1; i <= 4; ++i) {
            // The third field is a BigInt for Hp and Atk but a real for CTR and CTR_DMG. The
            // checks come first because the constructors below take the raw text.
            g[i].check({K::Int, K::Big, i <= 2 ? K::Big : K::Float});
            // Called for its range check alone; the result is dropped, since the constructor reads
            // the level from the text itself.
            g[i].integer(0, 1, kMax);
        }
        g[3].checkReal(2, 0, 1);
        g[4].checkReal(2, 0, RecordField::kMaxCritFactor);
        r.HP = Hp(g[1][0], g[1][1], g[1][2]);
        r.ATK = Atk(g[2][0], g[2][1], g[2][2]);
        r.CTR = ::CTR(g[3][0], g[3][1], g[3][2]);
        r.CTR_DMG = ::CTR_DMG(g[4][0], g[4][1], g[4][2]);
        const Group& e = g[5];
        e.check({K::Int, K::Big, K::Big, K::Big, K::Big});
        e.integer(0, 0, kMax);
        // Coins the opponents drop: a negative drop would be saved as pickups no load takes.
        e.amount(3);
        r.infoEnemy = InfoEnemy(e[0], e[1], e[2], e[3], e[4]);
        const Group& b = g[6];
        b.check({K::Int, K::Big, K::Big, K::Big, K::Big, K::Big});
        b.integer(0, 0, kMax);
        b.amount(4);
        r.infoboss = InfoBoss(b[0], b[1], b[2], b[3], b[4], b[5], fromDefault);
        if (b.size() >= 7) r.firstEnter = b.boolean(6);
        if (g[7].present()) r.rebirthCount = g[7].integer(0, 0, kMaxRebirth);
        // Written only while coins wait, so older records and a clear floor have no such group.
        const Group& waiting = g[8];
        if (waiting.present()) {
            if (waiting.size() > kMaxCoinsWaiting)
                throw RecordField::Error{"coinsWaiting (group 8) holds more than " + std::to_string(kMaxCoinsWaiting) +
                                         " pickups"};
            for (size_t i = 0; i < waiting.size(); ++i) r.coinsWaiting.push_back(waiting.amount(i));
        }
        return r;
    }
};

PlayerData& PlayerData::instance() {
    return eng::Engine::current().single<PlayerData>([] { return new PlayerData(); });
}

void PlayerData::Init() {
    InitData();
    InitGuidData();
    RecordField::load(eng::Engine::current().prefs(), CtrPersistence::nameKey, defaulName,
                      [this](std::string_view text, bool) { name = text; });
}

void PlayerData::InitData() {
    Record r;
    RecordField::load(eng::Engine::current().prefs(), CtrPersistence::playerKey, defaulStr,
                      [&r](std::string_view text, bool fromDefault) { r = Record::read(text, fromDefault); });
    // Copied here and not in ApplyStage, because Rebirth shares that method and the player keeps
    // the diamonds through a rebirth.
    Money_Diamond = r.Money_Diamond;
    // The stage goes first: for a record without firstEnter, ApplyAttributes compares the two kill
    // counts set here.
    ApplyStage(r);
    ApplyAttributes(r);
    // An older record has no rebirth group, and the count then stays as it is.
    if (r.rebirthCount) rebirthCount = *r.rebirthCount;
    coinsWaiting = std::move(r.coinsWaiting);
    CurHp = HP.hp;
    // Only the level and rate are derived here. The coin values of opponents and boss were saved
    // with their doublings included, so multiplying them again would double the reward at every
    // load.
    UpdateRebirth();
}

void PlayerData::InitGuidData() {
    RecordField::load(eng::Engine::current().prefs(), CtrPersistence::GuideKey, defaulStr_Guid,
                      [this](std::string_view text, bool) {
                          Group g(text, kGuide, "");
                          // All five fields are read before the first is assigned, so an error in
                          // a later one cannot leave the tutorial half updated.
                          const int step = g.integer(0, 0, kMax);
                          const int kills = g.integer(1, 0, kMax);
                          const bool guide = g.boolean(2);
                          const bool diamond = g.boolean(3);
                          const bool used = g.boolean(4);
                          GuideStep = step;
                          killCount_Guide = kills;
                          isGuide = guide;
                          Guid_premiumsDiamond = diamond;
                          usedGuid = used;
                      });
}

void PlayerData::ApplyStage(const Record& r) {
    level_boss = r.level_boss;
    CurKillCount_boss = r.CurKillCount_boss;
    Money_Coin = r.Money_Coin;
    killCount_levelUp_boss = stageTarget(level_boss);
    if (r.fullStage) {
        level = r.level;
        CurKillCount = r.CurKillCount;
        LevelUpCoins = r.LevelUpCoins;
        isSfx = r.isSfx;
        isMusic = r.isMusic;
        isVibbation = r.isVibbation;
        killCount_levelUp = levelTarget(level);
    } else {
        // A record without level fields starts at level 1 with no reward gathered; the target of 3
        // is what levelTarget(1) gives.
        CurKillCount = 0;
        level = 1;
        killCount_levelUp = 3;
        LevelUpCoins = BigInt::zero;
        isSfx = isMusic = isVibbation = true;
    }
}

void PlayerData::ApplyAttributes(const Record& r) {
    HP = r.HP;
    ATK = r.ATK;
    CTR = r.CTR;
    CTR_DMG = r.CTR_DMG;
    infoEnemy = r.infoEnemy;
    infoboss = r.infoboss;
    // Without a stored flag, the boss counts as not yet entered unless the kills have already
    // reached the target: on stage 1, 4 of 7 gives true and 7 of 7 gives false.
    infoboss.firstEnter = r.firstEnter ? *r.firstEnter : killCount_levelUp_boss != CurKillCount_boss;
}

// Must run after each change of rebirthCount. No rebirths give level 15 and rate 1; three give
// level 45 and rate 8.
void PlayerData::UpdateRebirth() {
    rebirthLevel = 10 * rebirthCount + 15;
    rebirthRate = std::pow(2.0f, static_cast<float>(rebirthCount));
}

// The text lives in data_save, which SaveGuidData clears and fills too, so the returned reference
// holds this record only until either method is called again.
const std::string& PlayerData::SaveData() {
    data_save.clear();
    RecordField::Writer(data_save)
        .integer(level_boss)
        .integer(CurKillCount_boss)
        .big(Money_Coin)
        .integer(Money_Diamond)
        .integer(level)
        .integer(CurKillCount)
        .big(LevelUpCoins)
        .boolean(isSfx)
        .boolean(isMusic)
        .boolean(isVibbation);
    HP.appendTo(data_save);
    ATK.appendTo(data_save);
    CTR.appendTo(data_save);
    CTR_DMG.appendTo(data_save);
    infoEnemy.appendTo(data_save);
    // The flag joins the boss's own group as its seventh field, which Record::read looks for at
    // b[6].
    infoboss.appendTo(data_save).boolean(infoboss.firstEnter);
    RecordField::Writer(data_save).integer(rebirthCount);
    // This group comes last because it may be left out; anywhere else its absence would shift the
    // numbers of the groups after it.
    AppendCoinsWaiting();
    return data_save;
}

// The coins not yet handed to the pickups, then those the pickups hold unpaid;
// past what a record holds, the last place takes the rest, so no coin is lost.
void PlayerData::AppendCoinsWaiting() {
    waiting_ = coinsWaiting;
    if (pickupsWaiting) pickupsWaiting(waiting_);
    // Zero coins pay nothing, and dropping them lets a list of nothing but zeros leave the group
    // out.
    std::erase(waiting_, BigInt::zero);
    if (waiting_.empty()) return;
    // Folds the last amount into the one before it until the list fits. With room for three, 5, 7,
    // 2, 4 becomes 5, 7, 6, and the sum stays 18.
    while (waiting_.size() > kMaxCoinsWaiting) {
        // A copy, because pop_back destroys the element.
        BigInt last = waiting_.back();
        waiting_.pop_back();
        waiting_.back() = waiting_.back() + last;
    }
    RecordField::Writer w(data_save);
    for (const BigInt& coin : waiting_) w.big(coin);
}

const std::string& PlayerData::SaveGuidData() {
    data_save.clear();
    RecordField::Writer(data_save)
        .integer(GuideStep)
        .integer(killCount_Guide)
        .boolean(isGuide)
        .boolean(Guid_premiumsDiamond)
        .boolean(usedGuid);
    return data_save;
}

// Subtracts without looking at the balance, so a caller that spends compares first, as the
// attribute level-ups below do. The event follows the change, and its listeners find the new
// balance.
void PlayerData::ChangeCoin(const BigInt& coin, bool add) {
    Money_Coin = add ? Money_Coin + coin : Money_Coin - coin;
    MgrMsg::ChangeCoin.raise(coin, add);
}

void PlayerData::ChangeDiamond(int dia, bool add) {
    // Worked out wide and kept to an int, so that no balance wraps around.
    const std::int64_t next = std::int64_t{Money_Diamond} + (add ? std::int64_t{dia} : -std::int64_t{dia});
    // A balance of 2147483600 plus 100 stops at 2147483647. The event below still carries the 100
    // asked for.
    Money_Diamond = static_cast<int>(std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
    MgrMsg::ChangeDiamond.raise(dia, add);
}

void PlayerData::HpLevelUp() {
    if (Money_Coin < HP.price) return;
    // Charged first, because Hp::LevelUp expects its price to be paid already. Listeners to the
    // coin event therefore still see the old level.
    ChangeCoin(BigInt(HP.price), false);
    HP.LevelUp();
    // Only the maximum has grown; CurHp is not set here.
    MgrMsg::HpLevelUp.raise();
}

void PlayerData::AtkLevelUp() {
    if (Money_Coin < ATK.price) return;
    ChangeCoin(BigInt(ATK.price), false);
    ATK.LevelUp();
}

void PlayerData::CTRLevelUp() {
    if (Money_Coin < CTR.price) return;
    ChangeCoin(BigInt(CTR.price), false);
    CTR.LevelUp();
}

void PlayerData::CTR_DMGLevelUp() {
    if (Money_Coin < CTR_DMG.price) return;
    ChangeCoin(BigInt(CTR_DMG.price), false);
    CTR_DMG.LevelUp();
}

void PlayerData::ChangeKillCount() {
    // Each kill adds 58 % of the current coin drop to the level reward: a drop of 100 adds about
    // 58.
    LevelUpCoins = LevelUpCoins + infoEnemy.Coin * 0.58f;
    CurKillCount = RecordField::countUp(CurKillCount);
    // Follows the kills since the last level-up, not a lifetime total, so it starts over after
    // LevelUp.
    killCount_Guide = CurKillCount;
    // The tutorial offers its level-up from here.
    MgrMsg::KillCounted.raise();
    MgrMsg::ChangeKillCount.raise();
}

// Counts a kill towards the stage's boss. On stage 1 the first six kills raise the opponents'
// coins, and the seventh calls the boss instead.
void PlayerData::ChangeKillCount_boss() {
    ++CurKillCount_boss;
    if (CurKillCount_boss < killCount_levelUp_boss) {
        infoEnemy.LevelUp();
        MgrMsg::ChangeKillCount_Boss.raise();
        return;
    }
    // Held at the target, so that further kills while the boss is due raise CreatBoss again
    // without the count running past it.
    CurKillCount_boss = killCount_levelUp_boss;
    MgrMsg::CreatBoss.raise();
}

// Pays out the gathered reward, threefold with ads, and starts the next level from zero kills;
// kills beyond the target are not carried over. Whether the target was reached is not checked
// here.
void PlayerData::LevelUp(bool ads) {
    const BigInt reward = ads ? LevelUpCoins * 3 : LevelUpCoins;
    ChangeCoin(reward, true);
    CurKillCount = 0;
    LevelUpCoins = BigInt::zero;
    level = RecordField::countUp(level);
    killCount_levelUp = levelTarget(level);
    MgrMsg::ChangeKillCount.raise();
    // The tutorial offers rebirth from here.
    MgrMsg::PlayerLevelUp.raise();
}

void PlayerData::LevelUp_Boss() {
    // The stage, its target and the kill count change before the map and the events, so whatever
    // reads them from there on finds the new stage.
    level_boss = RecordField::countUp(level_boss);
    killCount_levelUp_boss = stageTarget(level_boss);
    CurKillCount_boss = 0;
    infoEnemy.LevelUp_boss();
    infoboss.LevelUp();
    MgrMap::instance()->ChangeMap3D();
    MgrMsg::ChangeKillCount_Boss.raise();
    MgrMsg::LevelUp_Boss.raise();
}

// The divisions are whole-number ones, so the gain climbs in steps: 4 for stages 2 to 4, 6 for 5
// to 7, 8 for 8 to 10 and 10 for 11 to 14.
float PlayerData::GetMapGain() const {
    const int b = level_boss;
    if (b == 1) return 2;
    if (b <= 10) return 2.0f * static_cast<float>((b + 4) / 3);
    if (b <= 14) return 2.0f * static_cast<float>((b + 9) / 4);
    // Stage 15 gives 12 + 0.5 = 12.5, and stage 19 gives 14 + 1 = 15.
    if (b <= 19) return 2.0f * static_cast<float>((b + 16) / 5) + static_cast<float>((b - 14) / 5 + 1) * 0.5f;
    // Below stage 29, b - 29 is negative and the division rounds towards zero. Stage 20 has -9 / 6
    // = -1, so the middle term is 0 and the gain 14 + 0 + 1.5 = 15.5; stage 24 has -5 / 6 = 0,
    // which gives 16 + 0.5 + 1.5 = 18.
    return 2.0f * static_cast<float>((b + 25) / 6) + static_cast<float>((b - 29) / 6 + 1) * 0.5f + 1.5f;
}

void PlayerData::Rebirth() {
    // A count the record cannot hold: the rebirth does nothing.
    if (rebirthCount >= kMaxRebirth) return;
    // Reported before ApplyStage resets the level, so that the event carries the level this run
    // reached.
    AnalyticsMgr::instance().AppEventsRebirth(rebirthCount + 1, level);
    const Record r = Record::read(defaulStr, true);
    // The player's settings are theirs: a rebirth starts the run over, not the switches.
    const bool sfx = isSfx, music = isMusic, vibbation = isVibbation;
    ApplyStage(r);
    isSfx = sfx;
    isMusic = music;
    isVibbation = vibbation;
    ApplyAttributes(r);
    // Coins waiting vanish unpaid, as the pickups on the floor do.
    coinsWaiting.clear();
    // Has to follow ApplyAttributes, which brings HP back to its starting value.
    CurHp = HP.hp;
    ++rebirthCount;
    UpdateRebirth();
    // Exact: the float multiplier can no longer scale a reward from the 119th rebirth on.
    const auto exponent = static_cast<unsigned long>(rebirthCount);
    // ApplyAttributes has just put back the undoubled coins of the default record, so the full
    // power is applied and not one more doubling: at the third rebirth a drop of 100 becomes 800.
    infoEnemy.Coin = infoEnemy.Coin.TimesPowerOfTwo(exponent);
    infoboss.Coin = infoboss.Coin.TimesPowerOfTwo(exponent);
}
