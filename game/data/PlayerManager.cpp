/*
 * Passes changes of the player's name, music setting and stage on to PlayerData, then announces
 * them through MgrMsg or AdMgr. It also derives values from that data on demand, such as the
 * attack roll, the boss reward and the level progress. Bonuses from skins, fans and skills arrive
 * through function members that others set, and an unset one counts as neutral.
 */
#include "game/data/PlayerManager.h"

#include <cmath>
#include <memory>

#include "game/core/MgrMsg.h"
#include "game/data/NumberText.h"
#include "game/data/RecordField.h"
#include "engine/Engine.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Utf8.h"
#include "game/services/AdMgr.h"

namespace {

constexpr float kNoBonus = 0.0f;
constexpr float kNoSkill = 1.0f;

// The fans as the attack roll asks for them, by id.
constexpr int kCritFan = 1;
constexpr int kDamageFan = 2;
constexpr int kAttackFan = 3;

float bonus(const std::function<float()>& f) { return f ? f() : kNoBonus; }

}  // namespace

PlayerManager& PlayerManager::instance() {
    return eng::Engine::current().single<PlayerManager>([] { return new PlayerManager(); });
}

void PlayerManager::setName(std::string name) {
    data().name = std::move(name);
    MgrMsg::ChangeName.raise();
}

std::string PlayerManager::shownName() const {
    const std::string_view full = data().name;
    const std::string_view cut = eng::Utf8::firstChars(full, kNameChars);
    return cut.size() == full.size() ? std::string(full) : std::string(cut) + "\u2026";
}

BigInt PlayerManager::BossCoin() const { return data().infoboss.Coin * data().GetMapGain(); }

float PlayerManager::TimeScale() const {
    return 1.0f + bonus(skinSpeed);
}

// The factors apply one after another: critical hit, skill, skin, attack fan. For example, attack
// 100 with a critical factor of 1.5 and a damage fan rate of 0.2 gives 180, a triple boost makes
// it 540, and a skin bonus of 0.5 makes it 810.
BigInt PlayerManager::PlayerAtk() const {
    const PlayerData& d = data();
    auto fan = [this](int id) { return fanRate ? fanRate(id) : kNoBonus; };
    const float critFanRate = fan(kCritFan);
    const float damageFanRate = fan(kDamageFan);
    const float attackFanRate = fan(kAttackFan);
    const float skinAttack = bonus(skinATK);
    const float tripleAttack = tripleATK ? tripleATK() : kNoSkill;

    const float r = eng::Engine::current().random().value();
    // The fan rate scales the base chance instead of adding to it: 0.1 with a fan rate of 0.5
    // gives 0.15.
    const float chance = d.CTR._ctr * (1.0f + critFanRate);
    BigInt result = d.ATK.atk;
    if (r < chance) result = d.ATK.atk * (d.CTR_DMG._CtrDmg * (1.0f + damageFanRate));
    result = result * tripleAttack;
    result = result * (1.0f + skinAttack);
    result = result * (1.0f + attackFanRate);
    return result;
}

void PlayerManager::LevelUp_boss() {
    data().LevelUp_Boss();
    // The stage is read after the advance, so the new stage's number is the one passed.
    AdMgr::Instance().LevelStart(data().level_boss);
}

float PlayerManager::GetLevelUpFill() const {
    const PlayerData& d = data();
    if (d.CurKillCount == 0) return 0;
    return static_cast<float>(d.CurKillCount) / static_cast<float>(d.killCount_levelUp);
}

std::string PlayerManager::GetNexRebirthtRate() const { return NumberText::rebirthRate(data().rebirthCount + 1); }

void PlayerManager::SetIsMusic(bool isBool) {
    data().isMusic = isBool;
    MgrMsg::ChangeMusic.raise(isBool);
}

void PlayerManager::Vibbation() const {
    if (data().isVibbation) eng::Engine::current().haptics().pulse();
}
