/*
 * Supplies one fan kind's constants to InfoFans, which does the levelling.
 */
#pragma once
#include "game/economy/InfoFans.h"

// The fan of more critical damage.
class Fans_CTR_DMG final : public InfoFans {
public:
    static constexpr int kId = 2;
    static constexpr float kBase = 0.05f;
    // Level 3 gives 0.05 + 0.025 + 2 * 0.025 = 0.125.
    static constexpr float kStep = 0.025f;

    Fans_CTR_DMG(bool unlocked, int level, float rate)
        : InfoFans(kId, unlocked, level, rate, kBase, kStep, "% crit.damage") {}
};
