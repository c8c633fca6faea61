#pragma once
#include "game/duel/playerState.h"

// Not entered by the duel.
class playerState_Died : public playerState {
public:
    using playerState::playerState;
};
