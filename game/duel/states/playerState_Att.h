#pragma once
#include "game/duel/states/playerState.h"

// Rolls the swing and slaps, or turns a finishing swing into the KO.
class playerState_Att : public playerState {
public:
    using playerState::playerState;

    void IntoState(bool click) override;
};
