// A sound file through the resource layer.
#include "fuzz/FuzzEngine.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEngine f("Sound/fuzz.wav", data, size);
    auto clip = f.engine.resources().loadClip("Sound/fuzz");
    // The finite test is needed beside the sign test: NaN < 0 is false and would slip through.
    if (clip && (!std::isfinite(clip->length) || clip->length < 0)) std::abort();
    return 0;
}
