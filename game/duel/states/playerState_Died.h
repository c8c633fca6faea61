#pragma once
#include "game/duel/states/playerState.h"

// Not entered by the duel.
class playerState_Died : public playerState {
public:
    using playerState::playerState;
};
