/*
 * Supplies the id, base, step and text of one fan kind; InfoFans does all the levelling.
 */
#pragma once
#include "game/economy/InfoFans.h"

// The fan of more critical-hit chance.
class Fans_CTR final : public InfoFans {
public:
    static constexpr int kId = 1;
    static constexpr float kBase = 0.025f;
    // Level 2 gives 0.025 + 0.005 = 0.03.
    static constexpr float kStep = 0.005f;

    Fans_CTR(bool unlocked, int level, float rate)
        : InfoFans(kId, unlocked, level, rate, kBase, kStep, "% crit.chance") {}
};
