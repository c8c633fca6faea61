#pragma once
#include "game/duel/states/playerState.h"

// Takes the enemy's slap; back to idel once the hurt has played.
class playerState_Hurt : public playerState {
public:
    using playerState::playerState;

    void IntoState(bool click) override;
    void Update() override;
    void Execute() override;

    bool click = false;  // the argument it was entered with
};
