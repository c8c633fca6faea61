#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Atk.h"
#include "game/data/BigInt.h"
#include "game/data/CTR.h"
#include "game/data/CTR_DMG.h"
#include "game/data/Hp.h"
#include "game/data/InfoBoss.h"
#include "game/data/InfoEnemy.h"

// The player's progress in memory: balances, attributes, the opponents'
// scaling, level and stage counters, settings, tutorial and rebirth state.
// Loaded from the store once at start-up and turned back into record texts
// when the game saves.
class PlayerData {
public:
    static PlayerData& instance();

    // The "Player" record a new player starts from, also re-read at every rebirth.
    static constexpr std::string_view defaulStr =
        "1,0,0,45,1,0,0,true,true,true|1,100000,150000|1,50000,30000|1,75000,0.01|1,100000, 1.5"
        "|0,60000,110000,30000,2430|0,660000,900000,660000,1000000,2000,true|0";
    static constexpr std::string_view defaulStr_Guid = "0,0,true,true,true";
    static constexpr std::string_view defaulName = "Thwacko";

    // Loads "Player", "Guide" and "name" from the store.
    void Init();
    void InitData();
    void InitGuidData();

    const std::string& SaveData();
    const std::string& SaveGuidData();
    const std::string& SaveName() const { return name; }

    // Neither checks the balance: callers that spend check it first.
    void ChangeCoin(const BigInt& coin, bool add);
    void ChangeDiamond(int dia, bool add);

    // Buy the next level when the coins reach its price; otherwise nothing.
    void HpLevelUp();
    void AtkLevelUp();
    void CTRLevelUp();
    void CTR_DMGLevelUp();

    // One normal kill, counted toward the next level and then toward the stage's boss.
    void ChangeKillCount();
    void ChangeKillCount_boss();

    // Takes the level reward (three times with `ads`) and advances the level.
    void LevelUp(bool ads);
    // The stage's boss is beaten: the next stage.
    void LevelUp_Boss();
    // Boss-reward multiplier of the current stage.
    float GetMapGain() const;
    void Rebirth();

    BigInt Money_Coin = BigInt::big;
    int Money_Diamond = 0;
    std::string name;
    BigInt CurHp;
    Hp HP;
    Atk ATK;
    ::CTR CTR;
    ::CTR_DMG CTR_DMG;
    InfoEnemy infoEnemy;
    InfoBoss infoboss;
    int level_boss = 1;              // stage: bosses beaten + 1
    int killCount_levelUp_boss = 0;  // normal kills before the stage's boss: 3 x level_boss + 4
    int CurKillCount_boss = 0;
    int level = 1;
    int killCount_levelUp = 3;  // kills for the next level: ceil((level + 4) / 2)
    int CurKillCount = 0;       // may exceed killCount_levelUp
    BigInt LevelUpCoins;
    bool isSfx = true;
    bool isMusic = true;
    bool isVibbation = true;
    int GuideStep = 0;
    int killCount_Guide = 0;
    bool isGuide = true;
    bool Guid_premiumsDiamond = true;  // the first bonus offer after the tutorial is the diamond one
    bool usedGuid = true;
    int rebirthCount = 0;
    int rebirthLevel = 15;    // level needed for the next rebirth
    float rebirthRate = 1;    // reward multiplier: 2 to the rebirthCount
    std::string data_save;    // reused by both record writers

    // Coins dropped and not yet paid that the loaded record held; the coin
    // pickups take them back onto the floor at start-up.
    std::vector<BigInt> coinsWaiting;
    // Set by the coin pickups: appends the value of each pickup shown and not
    // yet paid. A save counts them, so no quit loses a coin on the floor.
    std::function<void(std::vector<BigInt>&)> pickupsWaiting;
    // The most pickups a record holds; far more than ever wait at once.
    static constexpr size_t kMaxCoinsWaiting = 1000;

private:
    struct Record;  // one "Player" text, read but not yet applied

    PlayerData() = default;

    // Everything of group 0 but the diamonds, and the derived kill targets.
    void ApplyStage(const Record& r);
    // Groups 1 to 6.
    void ApplyAttributes(const Record& r);
    void UpdateRebirth();
    void AppendCoinsWaiting();

    std::vector<BigInt> waiting_;  // AppendCoinsWaiting's list, its room kept
};
