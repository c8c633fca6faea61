/*
 * Switches the boost and applies the resulting clock speed to the engine at once.
 */
#include "game/duel/tripleSpeed.h"

#include "game/data/PlayerManager.h"
#include "engine/Engine.h"

void tripleSpeed::Used(bool use) {
    used = use;
    if (use) CurDuration = duration * kScale;
    // Needs the new value of used, which ClockScale reads: switching off brings back the speed
    // from PlayerManager.
    eng::Engine::current().time().setTimeScale(ClockScale());
}

float tripleSpeed::ClockScale() const { return used ? kScale : PlayerManager::instance().TimeScale(); }
