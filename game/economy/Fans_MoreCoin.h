#pragma once
#include "game/economy/InfoFans.h"

// The fan of the more income, applied to every coin drop.
class Fans_MoreCoin final : public InfoFans {
public:
    static constexpr int kId = 0;
    static constexpr float kBase = 0.05f;
    static constexpr float kStep = 0.015f;

    Fans_MoreCoin(bool unlocked, int level, float rate)
        : InfoFans(kId, unlocked, level, rate, kBase, kStep, "% more income") {}
};
