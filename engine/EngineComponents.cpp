#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/Animator.h"

namespace eng {

void registerEngineComponents() {
    [[maybe_unused]] auto& r = ComponentRegistry::instance();
    // One line per component type: r.add<Text>("Text");
    r.add<Animator>("Animator");
}

}  // namespace eng
