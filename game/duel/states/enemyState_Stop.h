#pragma once
#include "game/duel/states/enemyState.h"

// Not entered by the duel.
class enemyState_Stop : public enemyState {
public:
    using enemyState::enemyState;
};
