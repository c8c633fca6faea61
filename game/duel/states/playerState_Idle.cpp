/*
 * A pass-through state that hands its click flag on to attReady at once.
 */
#include "game/duel/states/playerState_Idle.h"

#include "game/duel/CtrPlayerNew.h"

void playerState_Idle::IntoState(bool click) {
    playerState::IntoState(click);
    if (!click) entity->SetBothSpeeds(1);
    entity->ChangeState(StateName::attReady, click);
}
