// A scene file through the resource layer: built, woken, run a frame and unloaded.
#include "fuzz/FuzzEngine.h"

#include "engine/scene/Scene.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine f("scenes/fuzz.json", data, size);
    try {
        if (f.engine.resources().loadScene("fuzz")) f.engine.tick(1.0f / 60);
        f.engine.scene().unloadScene();
        f.engine.scene().flushDestroyed();
    } catch (const std::exception&) {
        // A component may refuse its settings with an error; only crashes count here.
    }
    return 0;
}
