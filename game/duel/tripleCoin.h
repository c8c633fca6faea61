#pragma once
#include "game/duel/BaseSkill.h"

// Triples every coin drop; a new grant restarts the full time.
class tripleCoin : public BaseSkill {
public:
    using BaseSkill::BaseSkill;
    void Used(bool use) override;
};
