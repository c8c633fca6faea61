/*
 * Declares an enemy state that adds behaviour on entry alone.
 */
#pragma once
#include "game/duel/states/enemyState.h"

// Slaps the player.
class enemyState_Att : public enemyState {
public:
    using enemyState::enemyState;

    void IntoState(bool click) override;
};
