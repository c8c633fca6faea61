#pragma once
#include "game/duel/BaseSkill.h"

// Runs the whole game at time scale 3. Its time is game time, so a grant
// lasts three times `duration`: the same real time as the other boosts.
class tripleSpeed : public BaseSkill {
public:
    static constexpr float kScale = 3;

    using BaseSkill::BaseSkill;
    void Used(bool use) override;
    // The game clock's speed: kScale while the boost runs, else the worn skin's speed.
    float ClockScale() const;
};
