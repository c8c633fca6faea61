#pragma once
#include "game/duel/states/enemyState.h"

// Takes the player's slap; then the turn rule decides who slaps next.
class enemyState_Hurt : public enemyState {
public:
    using enemyState::enemyState;

    void IntoState(bool click) override;
    void Update() override;
    void Execute() override;
};
