/*
 * Entering sets the attack trigger even for a dead enemy; only the base's latch depends on isdied.
 */
#include "duel/enemyState_Att.h"

#include "duel/CtrEnemyNew.h"
#include "duel/GameCtr.h"
#include "engine/Animator.h"

void enemyState_Att::IntoState(bool click) {
    enemyState::IntoState(click);
    if (eng::Animator* ani = entity->ani.get()) ani->setTrigger(GameCtr::att);
}
