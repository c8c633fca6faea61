#pragma once
#include "game/duel/states/enemyState.h"

// Braces for the player's slap (skipped after a tap), then lets it come.
class enemyState_HurtReady : public enemyState {
public:
    using enemyState::enemyState;

    void IntoState(bool click) override;
    void Update() override;
    void Execute() override;
};
