/*
 * Holds the opponent in the ready pose until that clip has played or the animator is idle, then
 * sends the player into att.
 */
#include "game/duel/states/enemyState_HurtReady.h"

#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "engine/anim/Animator.h"

void enemyState_HurtReady::IntoState(bool click) {
    enemyState::IntoState(click);
    // After a tap the brace is skipped: the player slaps at once.
    if (GameCtr::instance()->Click) {
        // The latch is dropped first because the step is carried out right here, and Update must
        // not fire it a second time.
        enter = false;
        Execute();
        return;
    }
    if (eng::Animator* ani = entity->ani.get()) {
        ani->setTrigger(GameCtr::ready);
        ani->setBool(GameCtr::idel, false);
    }
}

void enemyState_HurtReady::Update() {
    look();
    fireWhen(stateinfo.played(AnimStateInfo::kHurtReady, AnimStateInfo::kPlayed) ||
             stateinfo.isName(AnimStateInfo::kIdel));
}

void enemyState_HurtReady::Execute() {
    if (CtrPlayerNew* player = entity->_Player.get()) player->ChangeState(StateName::att, GameCtr::instance()->Click);
}
