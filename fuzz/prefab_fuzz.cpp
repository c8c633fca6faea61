// A prefab file through the resource layer, then a copy of it in the scene.
#include "fuzz/FuzzEngine.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine f("Boss/fuzz.json", data, size);
    try {
        if (eng::GameObject* tmpl = f.engine.resources().loadPrefab("Boss/fuzz")) {
            f.engine.instantiate(*tmpl);
            f.engine.tick(1.0f / 60);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
