#pragma once
#include "game/duel/states/enemyState.h"

// The enemy's turn: the player braces.
class enemyState_AttReady : public enemyState {
public:
    using enemyState::enemyState;

    void IntoState(bool click) override;
};
