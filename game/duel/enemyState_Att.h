/*
 * Declares the enemy's slap state, which takes everything but its entry from enemyState.
 */
#pragma once
#include "game/duel/enemyState.h"

// Slaps the player.
class enemyState_Att : public enemyState {
public:
    using enemyState::enemyState;

    void IntoState(bool click) override;
};
