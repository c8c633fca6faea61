/*
 * Holds one skin's data and derives its bonuses from the next lower skin when it is unlocked.
 */
#include "game/economy/InfoSkin.h"

#include <utility>

InfoSkin::InfoSkin(int id, BigInt price_coin, int Diamond, float reat, float speed, bool unlocked, bool used)
    : id(id), price_coin(std::move(price_coin)), Diamond(Diamond), ATK_reat(reat), Speed(speed), used(used),
      unlocked(unlocked) {}

void InfoSkin::Unlock(const InfoSkin* info) {
    unlocked = true;
    if (!info) {
        ATK_reat = 0;
        Speed = 0;
        return;
    }
    const float n = static_cast<float>(id);
    // Adds to the lower skin's value, not its own: 0.1 at skin 1 makes 0.3 at skin 2.
    ATK_reat = info->ATK_reat + n * 0.1f;
    Speed = id >= 2 ? info->Speed + (n - 1) * 0.05f : 0.0f;
}
