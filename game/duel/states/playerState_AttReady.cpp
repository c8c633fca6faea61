/*
 * Passes its click flag straight on to the opponent, whose own state starts the slap.
 */
#include "game/duel/states/playerState_AttReady.h"

#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"

void playerState_AttReady::IntoState(bool click) {
    playerState::IntoState(click);
    if (CtrEnemyNew* enemy = entity->enemy.get()) enemy->ChangeState(StateName::readyHurt, click);
}
