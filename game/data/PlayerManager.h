#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/data/PlayerData.h"
#include "game/data/RecordField.h"

// The face of the player's progress for the rest of the game: forwards to
// PlayerData, derives the attack roll, the boss reward, the time scale and the
// level and rebirth progress, keeps the boss-fight statistics and the cup
// names, and plays the haptic pulse.
class PlayerManager {
public:
    static PlayerManager& instance();

    static constexpr std::array<std::string_view, 12> cupsName{
        "New York", "London", "Tokyo",  "Rio de Janeiro", "Cairo", "Beijing",
        "Paris",    "Dubai",  "Sydney", "Moscow",         "Agra",  "Easter Island"};
    static constexpr std::array<std::string_view, 6> cupsFinalName{
        "1/32\n final", "1/16\n final", "1/8\n final", "1/4\n final", "semi\nfinal", "final"};

    // Boss-fight statistics for the "Stage" report.
    int ClickCount_Boss = 0;  // taps in the current boss fight
    int ClickCount = 0;       // taps since the last boss win
    int ClickCount_Coin = 0;  // pickups collected by a tap since the last boss win
    BigInt Collect_Coin;  // coin pickups shown since the last boss win
    // The triple-attack boost's factor (3 while it runs, else 1), handed in by
    // the skills when they start so that the attack roll need not know them.
    std::function<float()> tripleATK;
    // The same for the fans' rates, by fan id, and the worn skin's bonuses, from their models.
    std::function<float(int id)> fanRate;
    std::function<float()> skinATK;
    std::function<float()> skinSpeed;

    const std::string& name() const { return data().name; }
    void setName(std::string name);
    // The name as labels show it: its first kNameChars characters, with an
    // ellipsis when there were more. The name fields take no more than that;
    // a longer stored name stays as it is, only its label is cut.
    std::string shownName() const;
    static constexpr size_t kNameChars = 16;
    bool Guid_premiumsDiamond() const { return data().Guid_premiumsDiamond; }
    void setGuid_premiumsDiamond(bool on) { data().Guid_premiumsDiamond = on; }
    bool isGuide() const { return data().isGuide; }
    int GuideStep() const { return data().GuideStep; }
    // Stopped where a record stops, so that the saved step loads back.
    void setGuideStep(int step) { data().GuideStep = RecordField::countAt(step); }
    int killCount_Guide() const { return data().killCount_Guide; }
    void setkillCount_Guide(int count) { data().killCount_Guide = RecordField::countAt(count); }
    const BigInt& LevelUpCoin() const { return data().LevelUpCoins; }
    InfoBoss& Boss() const { return data().infoboss; }
    InfoEnemy& Enemy() const { return data().infoEnemy; }
    const BigInt& Money_Coin() const { return data().Money_Coin; }
    int Money_Diamond() const { return data().Money_Diamond; }
    int level_boss() const { return data().level_boss; }
    int level() const { return data().level; }
    Hp& HP() const { return data().HP; }
    Atk& ATK() const { return data().ATK; }
    ::CTR& CTR() const { return data().CTR; }
    ::CTR_DMG& CTR_DMG() const { return data().CTR_DMG; }
    // The stage's kill target and kill count, not the level's.
    float Count_levelUp() const { return static_cast<float>(data().killCount_levelUp_boss); }
    float curKillCount() const { return static_cast<float>(data().CurKillCount_boss); }
    const BigInt& CurHp() const { return data().CurHp; }
    void setCurHp(BigInt hp) { data().CurHp = std::move(hp); }
    int rebirthLeve() const { return data().rebirthLevel; }
    float rebirthRate() const { return data().rebirthRate; }

    // The stage's boss is available.
    bool isboss() const { return data().CurKillCount_boss == data().killCount_levelUp_boss; }
    // What the boss-win popup pays.
    BigInt BossCoin() const;
    float TimeScale() const;
    // A fresh attack roll at every call, critical hits included.
    BigInt PlayerAtk() const;

    void HPLevelUp() { data().HpLevelUp(); }
    void AtkLevelUp() { data().AtkLevelUp(); }
    void CTRLevelUp() { data().CTRLevelUp(); }
    void CTR_DMGLevelUp() { data().CTR_DMGLevelUp(); }
    void ChangeKillCount() { data().ChangeKillCount(); }
    void ChangeKillCount_boss() { data().ChangeKillCount_boss(); }
    void LevelUp(bool ads) { data().LevelUp(ads); }
    void LevelUp_boss();
    void ChangeMoney(const BigInt& money, bool add) { data().ChangeCoin(money, add); }
    void ChangeMoney_Diamond(int money, bool add) { data().ChangeDiamond(money, add); }
    void Rebirth() { data().Rebirth(); }

    // Kills since the last level-up over the level's target; above 1 past it.
    float GetLevelUpFill() const;
    // "200%" before the first rebirth, then "400%", "800%"...
    std::string GetNexRebirthtRate() const;

    bool GetIsVibbation() const { return data().isVibbation; }
    void SetIsVibbation(bool isBool) { data().isVibbation = isBool; }
    bool GetIsSfx() const { return data().isSfx; }
    void SetIsSfs(bool isBool) { data().isSfx = isBool; }
    bool GetIsMusic() const { return data().isMusic; }
    void SetIsMusic(bool isBool);
    // One medium haptic pulse when vibration is on.
    void Vibbation() const;

private:
    PlayerManager() = default;
    static PlayerData& data() { return PlayerData::instance(); }
};
