#pragma once
#include "game/data/BigInt.h"

// One skin of the player's fighter: its two prices and its two bonuses.
class InfoSkin {
public:
    InfoSkin(int id, BigInt price_coin, int Diamond, float reat, float speed, bool unlocked, bool used);

    int id = 0;
    BigInt price_coin;
    int Diamond = 0;
    float ATK_reat = 0;  // attack bonus: 0.6 is +60 %
    float Speed = 0;     // game-speed bonus
    bool used = false;   // worn when the record was loaded
    bool unlocked = false;

    // Owned from now on; `info` is the skin one id lower (none for skin 0),
    // from which the bonuses follow as the table built them.
    void Unlock(const InfoSkin* info);
};
