#pragma once
#include "game/core/SingleMono.h"

// Carries one rebirth through every system that holds run state, in order.
// Fans and skins are not touched.
class MgrRebirth : public SingleMono<MgrRebirth> {
public:
    // Checks nothing: the rebirth popup asks only when a rebirth is allowed.
    void Rebirth();
};
