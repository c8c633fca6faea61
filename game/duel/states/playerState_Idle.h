#pragma once
#include "game/duel/states/playerState.h"

// Starts the next swing; without a tap the speed-up ends here.
class playerState_Idle : public playerState {
public:
    using playerState::playerState;

    void IntoState(bool click) override;
};
