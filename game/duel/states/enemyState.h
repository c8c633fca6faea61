#pragma once
#include "game/duel/states/FighterState.h"

class CtrEnemyNew;

// Base of the enemy's nine states: a dead enemy's entries no longer latch.
class enemyState : public FighterState<CtrEnemyNew> {
public:
    using FighterState::FighterState;

    void IntoState(bool click) override;
};
