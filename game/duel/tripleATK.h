#pragma once
#include "game/duel/BaseSkill.h"

// Triples the player's attack; a new grant restarts the full time.
class tripleATK : public BaseSkill {
public:
    using BaseSkill::BaseSkill;
    void Used(bool use) override;
};
