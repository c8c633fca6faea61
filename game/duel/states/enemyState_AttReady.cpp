/*
 * Entry drives the player's state machine too, handing on the click flag; without a player only
 * the latch is set.
 */
#include "game/duel/states/enemyState_AttReady.h"

#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"

void enemyState_AttReady::IntoState(bool click) {
    enemyState::IntoState(click);
    if (CtrPlayerNew* player = entity->_Player.get()) player->ChangeState(StateName::readyHurt, click);
}
