// A picture file through the resource layer.
#include "fuzz/FuzzEngine.h"

#include "engine/io/Sprite.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine f("Flags/fuzz.png", data, size);
    auto sprite = f.engine.resources().loadSprite("Flags/fuzz");
    // No sprite is a fine answer to bad bytes; one that is returned must have positive width and
    // height.
    if (sprite && (sprite->width <= 0 || sprite->height <= 0)) std::abort();
    return 0;
}
