/*
 * The trigger is set whether or not the base latched the entry, so isdied does not hold it back.
 */
#include "game/duel/states/enemyState_Att.h"

#include "game/duel/CtrEnemyNew.h"
#include "game/duel/GameCtr.h"
#include "engine/anim/Animator.h"

void enemyState_Att::IntoState(bool click) {
    enemyState::IntoState(click);
    if (eng::Animator* ani = entity->ani.get()) ani->setTrigger(GameCtr::att);
}
