#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"

namespace eng {

void registerEngineComponents() {
    [[maybe_unused]] auto& r = ComponentRegistry::instance();
    // One line per component type: r.add<Text>("Text");
}

}  // namespace eng
