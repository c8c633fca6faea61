/*
 * A dead enemy's state can still become current, but its entry does not arm fireWhen.
 */
#include "game/duel/states/enemyState.h"

#include "game/duel/CtrEnemyNew.h"

void enemyState::IntoState(bool click) {
    if (!entity->isdied) FighterState::IntoState(click);
}
