#pragma once
#include "game/economy/InfoFans.h"

// The fan of more damage on every hit.
class Fans_ATK final : public InfoFans {
public:
    static constexpr int kId = 3;
    static constexpr float kBase = 0.5f;
    static constexpr float kStep = 0.15f;

    Fans_ATK(bool unlocked, int level, float rate)
        : InfoFans(kId, unlocked, level, rate, kBase, kStep, "% str.boost damage") {}
};
