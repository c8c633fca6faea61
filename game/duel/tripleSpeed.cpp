#include "game/duel/tripleSpeed.h"

#include "game/data/PlayerManager.h"
#include "engine/Engine.h"

void tripleSpeed::Used(bool use) {
    used = use;
    auto& time = eng::Engine::current().time();
    if (use) {
        CurDuration = duration * kScale;
        time.setTimeScale(kScale);
    } else {
        time.setTimeScale(PlayerManager::instance().TimeScale());
    }
}
