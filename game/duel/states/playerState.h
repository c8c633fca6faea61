#pragma once
#include "game/duel/states/FighterState.h"

class CtrPlayerNew;

// Base of the player's nine states: every entry latches.
class playerState : public FighterState<CtrPlayerNew> {
public:
    using FighterState::FighterState;
};
