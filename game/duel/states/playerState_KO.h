#pragma once
#include "game/duel/states/playerState.h"

// The finishing slap against a boss: freezes mid-swing for the camera sweep.
class playerState_KO : public playerState {
public:
    using playerState::playerState;

    void IntoState(bool click) override;
    void Update() override;
    void Execute() override;
};
