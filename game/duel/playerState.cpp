/*
 * Gives the player's states their shared steps: entry arms a latch, Look refreshes the animator
 * info, and FireWhen runs Execute at most once for each arming.
 */
#include "game/duel/playerState.h"

#include "game/duel/CtrPlayerNew.h"

void playerState::IntoState(bool /*click*/) { enter = true; }

void playerState::Look() { stateinfo = AnimStateInfo::Of(entity->ani.get()); }

void playerState::FireWhen(bool ready) {
    if (!ready || !enter) return;
    // Cleared first, because Execute may lead back into this state, and clearing afterwards would
    // undo the new latch.
    enter = false;
    Execute();
}
