#pragma once
#include "game/duel/states/playerState.h"

// Readies the swing: the enemy braces.
class playerState_AttReady : public playerState {
public:
    using playerState::playerState;

    void IntoState(bool click) override;
};
