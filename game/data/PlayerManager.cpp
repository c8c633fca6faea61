#include "game/data/PlayerManager.h"

#include <cmath>
#include <memory>

#include "game/core/MgrMsg.h"
#include "game/data/RecordField.h"
#include "engine/Engine.h"
#include "engine/audio/Haptics.h"
#include "game/services/AdMgr.h"

namespace {

// Stand-ins for the bonuses of systems that are not in the game yet; each
// call site names where its value will come from.
constexpr float kNoBonus = 0.0f;
constexpr float kNoSkill = 1.0f;

}  // namespace

PlayerManager& PlayerManager::instance() {
    return eng::Engine::current().single<PlayerManager>([] { return new PlayerManager(); });
}

void PlayerManager::setName(std::string name) {
    data().name = std::move(name);
    MgrMsg::ChangeName.raise();
}

BigInt PlayerManager::BossCoin() const { return data().infoboss.Coin * data().GetMapGain(); }

float PlayerManager::TimeScale() const {
    const float skinSpeed = kNoBonus;  // Speed of the skin in use, once skins are in the game
    return 1.0f + skinSpeed;
}

BigInt PlayerManager::PlayerAtk() const {
    const PlayerData& d = data();
    const float critFanRate = kNoBonus;    // rate of the critical-chance fan, once fans are in the game
    const float damageFanRate = kNoBonus;  // rate of the critical-damage fan
    const float attackFanRate = kNoBonus;  // rate of the attack fan
    const float skinAttack = kNoBonus;     // ATK_reat of the skin in use, once skins are in the game
    const float tripleAttack = tripleATK ? tripleATK() : kNoSkill;

    const float r = eng::Engine::current().random().value();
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
    AdMgr::Instance().LevelStart(data().level_boss);
}

float PlayerManager::GetLevelUpFill() const {
    const PlayerData& d = data();
    if (d.CurKillCount == 0) return 0;
    return static_cast<float>(d.CurKillCount) / static_cast<float>(d.killCount_levelUp);
}

std::string PlayerManager::GetNexRebirthtRate() const {
    const float rate = std::pow(2.0f, static_cast<float>(data().rebirthCount + 1)) * 100.0f;
    return RecordField::fromFloat(rate) + "%";
}

void PlayerManager::SetIsMusic(bool isBool) {
    data().isMusic = isBool;
    MgrMsg::ChangeMusic.raise(isBool);
}

void PlayerManager::Vibbation() const {
    if (data().isVibbation) eng::Engine::current().haptics().pulse();
}
