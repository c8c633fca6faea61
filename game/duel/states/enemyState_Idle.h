#pragma once
#include "game/duel/states/enemyState.h"

// Standing at the desk after placement.
class enemyState_Idle : public enemyState {
public:
    using enemyState::enemyState;
};
