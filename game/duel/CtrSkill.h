#pragma once
#include "game/core/SingleMono.h"
#include "game/duel/tripleATK.h"
#include "game/duel/tripleCoin.h"
#include "game/duel/tripleSpeed.h"

#include <functional>

// Owns the three boosts and counts their time down on the manager tick.
// Boosts are not saved: after a restart all three are off.
class CtrSkill : public SingleMono<CtrSkill> {
public:
    tripleATK _tripleATK;
    tripleSpeed _tripleSpeed;
    tripleCoin _tripleCoin;

    void Init(std::function<void()> initComplete) override;
    void DoUpdate100(float deltaTime) override;

    // 3 while the boost runs, else 1.
    float GetTripleATK() const { return _tripleATK.used ? 3.0f : 1.0f; }
    float GetTripleSpeed() const { return _tripleSpeed.used ? 3.0f : 1.0f; }
    float GetTripleCoin() const { return _tripleCoin.used ? 3.0f : 1.0f; }
    // The speed the game clock runs at outside popups.
    float ClockScale() const { return _tripleSpeed.ClockScale(); }
};
