// A sound file through the resource layer and, when its header passes, the
// mixer's loader the window plays it with (on SDL's dummy sound driver).
#include "fuzz/FuzzEngine.h"

#include "engine/audio/AudioClip.h"

#ifdef SLAP_HAS_WINDOW
#include "app/window/SdlAudioDevice.h"
#include "fuzz/MemoryFile.h"

#include <SDL.h>
#endif

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine f("Sound/fuzz.wav", data, size);
    auto clip = f.engine.resources().loadClip("Sound/fuzz");
    if (clip && (!std::isfinite(clip->length) || clip->length < 0)) std::abort();
#ifdef SLAP_HAS_WINDOW
    if (!clip) return 0;
    static window::SdlAudioDevice* device = [] {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* d = new window::SdlAudioDevice();
        d->open();
        return d;
    }();
    MemoryFile file(data, size);
    eng::AudioClip played = *clip;
    played.path = file.path();
    device->play(played, 1, false);
    device->unloadAll();
#endif
    return 0;
}
