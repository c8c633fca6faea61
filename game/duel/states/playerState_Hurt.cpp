/*
 * Resolves one slap landing on the player. IntoState starts the clip, takes the attack value of
 * the boss or enemy off the current HP and refreshes the display. Update waits for the clip to
 * end, and Execute returns to idel without a tap.
 */
#include "game/duel/states/playerState_Hurt.h"

#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrMoveText.h"
#include "engine/anim/Animator.h"
#include "game/services/AnalyticsMgr.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopDied.h"

void playerState_Hurt::IntoState(bool click) {
    // The flag is kept because Update must wait for the same clip that was triggered here.
    this->click = click;
    enter = true;
    if (eng::Animator* ani = entity->ani.get()) ani->setTrigger(click ? GameCtr::hurtQuick : GameCtr::hurt);
    auto& pm = PlayerManager::instance();
    CtrEnemyNew* enemy = entity->enemy.get();
    const bool boss = enemy && enemy->isBoss;
    // Enemies never hit critically.
    const BigInt& damage = boss ? pm.Boss().ATK : pm.Enemy().ATK;
    pm.setCurHp(pm.CurHp() - damage);
    MgrMoveText::instance()->ShowPlayerText(damage.ToString());
    entity->ShowHp();
    // Running out of HP counts as a failed stage only against a boss; other fights carry on.
    if (pm.CurHp() <= BigInt::zero && boss) {
        AnalyticsMgr::instance().AppEventsStageFail(pm.level_boss());
        MgrUI::instance()->showPopup<PopDied>(true);
    }
}

void playerState_Hurt::Update() {
    look();
    const auto awaited = click ? AnimStateInfo::kHurtQuick : AnimStateInfo::kHurt;
    fireWhen(stateinfo.played(awaited, AnimStateInfo::kPlayed) || stateinfo.isName(AnimStateInfo::kIdel));
}

void playerState_Hurt::Execute() { entity->ChangeState(StateName::idel, false); }
