#pragma once
#include "game/duel/states/playerState.h"

// The win pose after a knock-out; the tap area comes back on leaving it.
class playerState_Win : public playerState {
public:
    using playerState::playerState;

    void IntoState(bool click) override;
    void Exit() override;
};
