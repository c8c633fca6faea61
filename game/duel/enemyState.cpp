/*
 * Latches an entry only while the enemy lives, and spends each latch on a single Execute.
 */
#include "game/duel/enemyState.h"

#include "game/duel/CtrEnemyNew.h"

void enemyState::IntoState(bool /*click*/) {
    if (!entity->isdied) enter = true;
}

void enemyState::Look() { stateinfo = AnimStateInfo::Of(entity->ani.get()); }

void enemyState::FireWhen(bool ready) {
    if (!ready || !enter) return;
    // Cleared before Execute, so that an entry made from inside it stays latched.
    enter = false;
    Execute();
}
