#pragma once
#include "game/duel/states/playerState.h"

// Braces for the enemy's slap, then lets it come.
class playerState_HurtReady : public playerState {
public:
    using playerState::playerState;

    void IntoState(bool click) override;
    void Update() override;
    void Execute() override;
};
