/*
 * Registers the engine's own components first, then adds four game classes to the shared registry,
 * each under a string spelled like its class.
 */
#include "game/core/GameComponents.h"

#include "game/core/LogIn.h"
#include "game/core/Main.h"
#include "game/duel/CtrEnemyHurt.h"
#include "game/duel/CtrPlayerHurt.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/EngineComponents.h"

void registerGameComponents() {
    eng::registerEngineComponents();
    auto& r = eng::ComponentRegistry::instance();
    r.add<Main>("Main");
    r.add<LogIn>("LogIn");
    r.add<CtrEnemyHurt>("CtrEnemyHurt");
    r.add<CtrPlayerHurt>("CtrPlayerHurt");
}
