/*
 * Plays the player's ready pose and, when it is over, sends the opponent into att.
 */
#include "game/duel/states/playerState_HurtReady.h"

#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "engine/anim/Animator.h"

void playerState_HurtReady::IntoState(bool click) {
    playerState::IntoState(click);
    if (eng::Animator* ani = entity->ani.get()) {
        ani->setBool(GameCtr::idel, false);
        ani->setTrigger(GameCtr::ready);
    }
}

void playerState_HurtReady::Update() {
    look();
    // Idle counts as finished too, so the turn does not hang if the end of the ready clip goes
    // unseen.
    fireWhen(stateinfo.played(AnimStateInfo::kHurtReady, AnimStateInfo::kPlayed) ||
             stateinfo.isName(AnimStateInfo::kIdel));
}

void playerState_HurtReady::Execute() {
    if (CtrEnemyNew* enemy = entity->enemy.get()) enemy->ChangeState(StateName::att, false);
}
