// A picture file through the resource layer and, when its header passes, the
// decoder the window draws it with.
#include "fuzz/FuzzEngine.h"

#include "engine/io/Sprite.h"

#ifdef SLAP_HAS_WINDOW
#include "app/render/TextureCache.h"
#include "fuzz/MemoryFile.h"

#include <SDL.h>
#endif

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine f("Flags/fuzz.png", data, size);
    auto sprite = f.engine.resources().loadSprite("Flags/fuzz");
    if (sprite && (sprite->width <= 0 || sprite->height <= 0)) std::abort();
#ifdef SLAP_HAS_WINDOW
    if (!sprite) return 0;
    // A renderer drawing into memory: no display needed.
    static SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    static SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    MemoryFile file(data, size);
    window::TextureCache cache(renderer);
    cache.file(file.path());
#endif
    return 0;
}
