/*
 * Switches the boost on or off; a grant sets CurDuration to the full duration, so grants do not
 * add up.
 */
#include "game/duel/tripleATK.h"

void tripleATK::Used(bool use) {
    used = use;
    if (use) CurDuration = duration;
}
