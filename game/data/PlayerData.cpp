#include "game/data/PlayerData.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "game/core/MgrMsg.h"
#include "game/data/CtrPersistence.h"
#include "game/data/RecordField.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/economy/MgrMap.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "game/services/AnalyticsMgr.h"

namespace {

using Names = std::span<const char* const>;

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
constexpr std::array<Names, 8> kPlayerGroups{Names(kStage), Names(kHp), Names(kAtk), Names(kCtr),
                                             Names(kCtrDmg), Names(kEnemy), Names(kBoss), Names(kRebirth)};
constexpr const char* kGuide[] = {"GuideStep", "killCount_Guide", "isGuide", "Guid_premiumsDiamond", "usedGuid"};

// What made a stored record unreadable, naming the field.
struct RecordError {
    std::string why;
};

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view space = " \t\n\v\f\r";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) return false;
    }
    return true;
}

// One group of a record. Every read checks its field and throws RecordError
// naming it when it is missing or does not parse.
class Group {
public:
    enum class Kind { Int, Big, Float };

    Group(std::optional<std::string_view> text, Names names, std::string where)
        : present_(text.has_value()), names_(names), where_(std::move(where)) {
        if (text) fields_ = split(*text, ',');
    }

    // False for a group past the end of the record.
    bool present() const { return present_; }
    size_t size() const { return fields_.size(); }

    int integer(size_t i) const { return RecordField::toInt(checked(i, Kind::Int)); }
    BigInt big(size_t i) const { return BigInt(checked(i, Kind::Big)); }
    bool boolean(size_t i) const {
        std::string_view s = trimmed(field(i));
        if (equalsNoCase(s, "true")) return true;
        if (equalsNoCase(s, "false")) return false;
        throw unreadable(i);
    }
    // Checks the first fields, in order, against their kinds.
    void check(std::initializer_list<Kind> kinds) const {
        size_t i = 0;
        for (Kind k : kinds) checked(i++, k);
    }
    // A field that check() has passed.
    std::string_view operator[](size_t i) const { return fields_[i]; }

private:
    std::string name(size_t i) const {
        std::string n = i < names_.size() ? names_[i] : "?";
        return n + " (" + where_ + "field " + std::to_string(i) + ")";
    }
    std::string_view field(size_t i) const {
        if (i >= fields_.size()) throw RecordError{name(i) + " is missing"};
        return fields_[i];
    }
    RecordError unreadable(size_t i) const {
        return RecordError{name(i) + " \"" + std::string(fields_[i]) + "\" does not parse"};
    }
    std::string_view checked(size_t i, Kind kind) const {
        std::string_view s = field(i);
        try {
            switch (kind) {
                case Kind::Int: RecordField::toInt(s); break;
                case Kind::Big: BigInt{s}; break;
                case Kind::Float: RecordField::toFloat(s); break;
            }
        } catch (const std::exception&) {
            throw unreadable(i);
        }
        return s;
    }

    bool present_;
    std::vector<std::string_view> fields_;
    Names names_;
    std::string where_;
};

std::vector<Group> playerGroups(std::string_view text) {
    std::vector<std::string_view> parts = split(text, '|');
    std::vector<Group> groups;
    for (size_t i = 0; i < kPlayerGroups.size(); ++i) {
        std::optional<std::string_view> text;
        if (i < parts.size()) text = parts[i];
        groups.emplace_back(text, kPlayerGroups[i], "group " + std::to_string(i) + " ");
    }
    return groups;
}

const char* boolText(bool b) { return b ? "True" : "False"; }

// Appends one group: "|" before every group but the first, "," between fields.
void appendGroup(std::string& out, const std::vector<std::string>& fields) {
    if (!out.empty()) out += '|';
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += fields[i];
    }
}

int levelTarget(int level) { return static_cast<int>(std::ceil((level + 4) * 0.5)); }

int stageTarget(int level_boss) { return 3 * level_boss + 4; }

// Keeps the text of a record that does not load under KEY.unreadable, so that
// it can be recovered, and logs one error line; a kept copy it replaces is
// named in that line.
void keepUnreadable(std::string_view key, const std::string& text, const std::string& why) {
    eng::Prefs& prefs = eng::Engine::current().prefs();
    const std::string keep = std::string(key) + ".unreadable";
    std::string line = std::string(key) + " record unreadable: " + why + "; kept under \"" + keep +
                       "\", starting from the default record";
    if (prefs.hasKey(keep)) {
        std::string older = prefs.getString(keep);
        if (older != text) line += "; replaced the older kept text \"" + older + "\"";
    }
    prefs.setString(keep, text);
    eng::Log::error(line);
}

std::unique_ptr<PlayerData>& slot() {
    static std::unique_ptr<PlayerData> s;
    return s;
}

}  // namespace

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

    // Throws RecordError. Older records lack the level fields of group 0,
    // the boss's firstEnter or the rebirth group.
    static Record read(std::string_view text, bool fromDefault) {
        std::vector<Group> g = playerGroups(text);
        Record r;
        const Group& stage = g[0];
        r.level_boss = stage.integer(0);
        r.CurKillCount_boss = stage.integer(1);
        r.Money_Coin = stage.big(2);
        r.Money_Diamond = stage.integer(3);
        r.fullStage = stage.size() >= 10;
        if (r.fullStage) {
            r.level = stage.integer(4);
            r.CurKillCount = stage.integer(5);
            r.LevelUpCoins = stage.big(6);
            r.isSfx = stage.boolean(7);
            r.isMusic = stage.boolean(8);
            r.isVibbation = stage.boolean(9);
        }
        using K = Group::Kind;
        for (size_t i = 1; i <= 2; ++i) g[i].check({K::Int, K::Big, K::Big});
        for (size_t i = 3; i <= 4; ++i) g[i].check({K::Int, K::Big, K::Float});
        r.HP = Hp(g[1][0], g[1][1], g[1][2]);
        r.ATK = Atk(g[2][0], g[2][1], g[2][2]);
        r.CTR = ::CTR(g[3][0], g[3][1], g[3][2]);
        r.CTR_DMG = ::CTR_DMG(g[4][0], g[4][1], g[4][2]);
        const Group& e = g[5];
        e.check({K::Int, K::Big, K::Big, K::Big, K::Big});
        r.infoEnemy = InfoEnemy(e[0], e[1], e[2], e[3], e[4]);
        const Group& b = g[6];
        b.check({K::Int, K::Big, K::Big, K::Big, K::Big, K::Big});
        r.infoboss = InfoBoss(b[0], b[1], b[2], b[3], b[4], b[5], fromDefault);
        if (b.size() >= 7) r.firstEnter = b.boolean(6);
        if (g[7].present()) r.rebirthCount = g[7].integer(0);
        return r;
    }
};

PlayerData& PlayerData::instance() {
    auto& s = slot();
    if (!s) {
        s.reset(new PlayerData());
        if (eng::Engine::exists()) eng::Engine::current().addResetHook(&s, [] { slot().reset(); });
    }
    return *s;
}

void PlayerData::Init() {
    InitData();
    InitGuidData();
    name = CtrPersistence::GetStr(CtrPersistence::nameKey);
    if (name.empty()) name = defaulName;
}

void PlayerData::InitData() {
    const std::string stored = CtrPersistence::GetStr(CtrPersistence::playerKey);
    Record r;
    if (stored.empty()) {
        r = Record::read(defaulStr, true);
    } else {
        try {
            r = Record::read(stored, false);
        } catch (const RecordError& e) {
            keepUnreadable(CtrPersistence::playerKey, stored, e.why);
            r = Record::read(defaulStr, true);
        }
    }
    Money_Diamond = r.Money_Diamond;
    ApplyStage(r);
    ApplyAttributes(r);
    if (r.rebirthCount) rebirthCount = *r.rebirthCount;
    CurHp = HP.hp;
    UpdateRebirth();
}

void PlayerData::InitGuidData() {
    const std::string stored = CtrPersistence::GetStr(CtrPersistence::GuideKey);
    auto read = [this](std::string_view text) {
        Group g(text, kGuide, "");
        const int step = g.integer(0);
        const int kills = g.integer(1);
        const bool guide = g.boolean(2);
        const bool diamond = g.boolean(3);
        const bool used = g.boolean(4);
        GuideStep = step;
        killCount_Guide = kills;
        isGuide = guide;
        Guid_premiumsDiamond = diamond;
        usedGuid = used;
    };
    if (stored.empty()) return read(defaulStr_Guid);
    try {
        read(stored);
    } catch (const RecordError& e) {
        keepUnreadable(CtrPersistence::GuideKey, stored, e.why);
        read(defaulStr_Guid);
    }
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
    infoboss.firstEnter = r.firstEnter ? *r.firstEnter : killCount_levelUp_boss != CurKillCount_boss;
}

void PlayerData::UpdateRebirth() {
    rebirthLevel = 10 * rebirthCount + 15;
    rebirthRate = std::pow(2.0f, static_cast<float>(rebirthCount));
}

std::string PlayerData::SaveData() {
    data_save.clear();
    appendGroup(data_save, {std::to_string(level_boss), std::to_string(CurKillCount_boss), Money_Coin.SaveStr(),
                            std::to_string(Money_Diamond), std::to_string(level), std::to_string(CurKillCount),
                            LevelUpCoins.SaveStr(), boolText(isSfx), boolText(isMusic), boolText(isVibbation)});
    appendGroup(data_save, HP.fields());
    appendGroup(data_save, ATK.fields());
    appendGroup(data_save, CTR.fields());
    appendGroup(data_save, CTR_DMG.fields());
    appendGroup(data_save, infoEnemy.fields());
    std::vector<std::string> boss = infoboss.fields();
    boss.emplace_back(boolText(infoboss.firstEnter));
    appendGroup(data_save, boss);
    appendGroup(data_save, {std::to_string(rebirthCount)});
    return data_save;
}

std::string PlayerData::SaveGuidData() {
    data_save.clear();
    appendGroup(data_save, {std::to_string(GuideStep), std::to_string(killCount_Guide), boolText(isGuide),
                            boolText(Guid_premiumsDiamond), boolText(usedGuid)});
    return data_save;
}

void PlayerData::ChangeCoin(const BigInt& coin, bool add) {
    Money_Coin = add ? Money_Coin + coin : Money_Coin - coin;
    MgrMsg::ChangeCoin.raise(coin, add);
}

void PlayerData::ChangeDiamond(int dia, bool add) {
    Money_Diamond = add ? Money_Diamond + dia : Money_Diamond - dia;
    MgrMsg::ChangeDiamond.raise(dia, add);
}

void PlayerData::HpLevelUp() {
    if (Money_Coin < HP.price) return;
    ChangeCoin(BigInt(HP.price), false);
    HP.LevelUp();
    if (GameCtr::exists())
        if (CtrPlayerNew* p = GameCtr::instance()->player.get()) p->RecoverHp();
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
    LevelUpCoins = LevelUpCoins + infoEnemy.Coin * 0.58f;
    ++CurKillCount;
    killCount_Guide = CurKillCount;
    // The tutorial's GuideLevelUp is told here once the tutorial is in the game.
    MgrMsg::ChangeKillCount.raise();
}

void PlayerData::ChangeKillCount_boss() {
    ++CurKillCount_boss;
    if (CurKillCount_boss < killCount_levelUp_boss) {
        infoEnemy.LevelUp();
        MgrMsg::ChangeKillCount_Boss.raise();
        return;
    }
    CurKillCount_boss = killCount_levelUp_boss;
    MgrMsg::CreatBoss.raise();
}

void PlayerData::LevelUp(bool ads) {
    const BigInt reward = ads ? LevelUpCoins * 3 : LevelUpCoins;
    ChangeCoin(reward, true);
    CurKillCount = 0;
    LevelUpCoins = BigInt::zero;
    ++level;
    killCount_levelUp = levelTarget(level);
    MgrMsg::ChangeKillCount.raise();
    // The tutorial's Rebrith is told here once the tutorial is in the game.
}

void PlayerData::LevelUp_Boss() {
    ++level_boss;
    killCount_levelUp_boss = stageTarget(level_boss);
    CurKillCount_boss = 0;
    infoEnemy.LevelUp_boss();
    infoboss.LevelUp();
    MgrMap::instance()->ChangeMap3D();
    MgrMsg::ChangeKillCount_Boss.raise();
    if (GameCtr::exists()) GameCtr::instance()->ExitBoss(true);
}

float PlayerData::GetMapGain() const {
    const int b = level_boss;
    if (b == 1) return 2;
    if (b <= 10) return 2.0f * static_cast<float>((b + 4) / 3);
    if (b <= 14) return 2.0f * static_cast<float>((b + 9) / 4);
    if (b <= 19) return 2.0f * static_cast<float>((b + 16) / 5) + static_cast<float>((b - 14) / 5 + 1) * 0.5f;
    return 2.0f * static_cast<float>((b + 25) / 6) + static_cast<float>((b - 29) / 6 + 1) * 0.5f + 1.5f;
}

void PlayerData::Rebirth() {
    AnalyticsMgr::instance().AppEventsRebirth(rebirthCount + 1, level);
    const Record r = Record::read(defaulStr, true);
    ApplyStage(r);
    ApplyAttributes(r);
    ++rebirthCount;
    UpdateRebirth();
    infoEnemy.Coin = infoEnemy.Coin * rebirthRate;
    infoboss.Coin = infoboss.Coin * rebirthRate;
}
