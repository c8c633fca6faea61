#include "game/duel/states/enemyState_Died.h"

#include "game/core/GuideHook.h"
#include "game/core/GuideSteps.h"
#include "game/data/BigInt.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrCamer.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/economy/MgrCoin.h"
#include "engine/anim/Animator.h"
#include "game/services/AdMgr.h"

namespace {

// What the tutorial's first opponent drops.
constexpr const char* kGuideCoins = "100000";

void fallOver(eng::Animator* ani, std::string_view trigger) {
    if (!ani) return;
    ani->setTrigger(trigger);
    ani->setBool(GameCtr::die, true);
    ani->setBool(GameCtr::idel, false);
}

}  // namespace

void enemyState_Died::IntoState(bool click) {
    enemyState::IntoState(click);
    auto& pm = PlayerManager::instance();
    CtrEnemyNew* enemy = entity;
    eng::Weak<CtrEnemyNew> self(enemy);
    CtrPlayerNew* player = enemy->_Player.get();
    if (enemy->isBoss) {
        // Knocked out: the camera resets, then the boss flies across the room.
        enemy->isdied = true;
        fallOver(enemy->ani.get(), GameCtr::died_boss);
        CtrCamer::instance()->ResetCamera().onComplete([self] {
            if (CtrEnemyNew* e = self.get()) e->Fly(true);
        });
        if (player) player->ChangeState(StateName::Win, false);
        AdMgr::Instance().LevelEnd(pm.level_boss(), true);
        return;
    }
    if (pm.GuideStep() != guidestep::kTapFoe) {
        fallOver(enemy->ani.get(), GameCtr::died);
        enemy->isdied = true;
        MgrCoin::instance()->CreatCoins(pm.Enemy().Coin);
        pm.ChangeKillCount();
        pm.ChangeKillCount_boss();
        return;
    }
    // The tutorial's first opponent goes out like a boss, without the popup.
    enemy->isdied = true;
    fallOver(enemy->ani.get(), GameCtr::died_boss);
    CtrCamer::instance()->ResetCamera().onComplete([self] {
        MgrCoin::instance()->CreatCoins(BigInt(kGuideCoins));
        if (CtrEnemyNew* e = self.get()) e->Fly(false);
        if (GuideHook* g = GuideHook::Up()) g->ClickEnd();
        PlayerManager::instance().ChangeKillCount();
    });
    if (player) player->ChangeState(StateName::Win, false);
}

// Only the normal death ends in "Died"; the knocked-out ones start the routine from the flight.
void enemyState_Died::Update() {
    look();
    if (!stateinfo.played(AnimStateInfo::kDied, AnimStateInfo::kPlayed) || !enter) return;
    enter = false;
    entity->Diede();
}

void enemyState_Died::Execute() { entity->dispose(); }
