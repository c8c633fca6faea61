#pragma once
#include "game/duel/AnimStateInfo.h"

class CtrEnemyNew;

// Base of the enemy's nine states; waits like playerState, except that a
// dead enemy's entries no longer latch.
class enemyState {
public:
    explicit enemyState(CtrEnemyNew* sm) : entity(sm) {}
    virtual ~enemyState() = default;
    enemyState(const enemyState&) = delete;
    enemyState& operator=(const enemyState&) = delete;

    virtual void IntoState(bool click);
    virtual void Execute() {}
    virtual void Update() {}
    virtual void Exit() {}

    bool enter = false;
    AnimStateInfo stateinfo;
    CtrEnemyNew* entity;

protected:
    void Look();
    void FireWhen(bool ready);
};
