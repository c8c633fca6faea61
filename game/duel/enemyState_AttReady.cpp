/*
 * Entering also moves the player, if there is one, to readyHurt with the same click flag.
 */
#include "duel/enemyState_AttReady.h"

#include "duel/CtrEnemyNew.h"
#include "duel/CtrPlayerNew.h"

void enemyState_AttReady::IntoState(bool click) {
    enemyState::IntoState(click);
    if (CtrPlayerNew* player = entity->_Player.get()) player->ChangeState(StateName::readyHurt, click);
}
