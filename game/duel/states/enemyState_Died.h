#pragma once
#include "game/duel/states/enemyState.h"

// The opponent is beaten: one of three deaths; Execute disposes of it.
class enemyState_Died : public enemyState {
public:
    using enemyState::enemyState;

    void IntoState(bool click) override;
    void Update() override;
    void Execute() override;
};
