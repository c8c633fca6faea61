#include "core/GameComponents.h"

#include "core/Main.h"
#include "duel/CtrEnemyHurt.h"
#include "duel/CtrPlayerHurt.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineComponents.h"

void registerGameComponents() {
    eng::registerEngineComponents();
    auto& r = eng::ComponentRegistry::instance();
    r.add<Main>("Main");
    r.add<CtrEnemyHurt>("CtrEnemyHurt");
    r.add<CtrPlayerHurt>("CtrPlayerHurt");
}
