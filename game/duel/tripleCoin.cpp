/*
 * Switches the boost on or off; only a grant touches CurDuration, and it refills the time without
 * adding to it.
 */
#include "game/duel/tripleCoin.h"

void tripleCoin::Used(bool use) {
    used = use;
    if (use) CurDuration = duration;
}
