/*
 * Registers the engine's components, then the game's own under the names scenes use; components
 * that code adds itself, such as ASPoint, are not listed.
 */
#include "game/boot/GameComponents.h"

#include "game/boot/LogIn.h"
#include "game/boot/Main.h"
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
