/*
 * Opens SDL's first haptic device for rumble and hands the engine a callback that plays one pulse
 * on it; after a failure `open` may be called again, since `init_` keeps the subsystem from being
 * started twice.
 */
#include "app/window/SdlHaptics.h"

#include "engine/audio/Haptics.h"
#include "engine/Log.h"

#include <SDL.h>

namespace window {

SdlHaptics::~SdlHaptics() {
    if (device_) SDL_HapticClose(device_);
    if (init_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHaptics::open(eng::Haptics& haptics) {
    if (device_) return true;
    if (!init_) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
        init_ = true;
    }
    if (SDL_NumHaptics() <= 0) return false;
    SDL_Haptic* h = SDL_HapticOpen(0);
    if (!h) return false;
    if (SDL_HapticRumbleInit(h) != 0) {
        SDL_HapticClose(h);
        return false;
    }
    device_ = h;
    // The callback captures the raw handle, which the destructor closes.
    haptics.setDevice([h] { SDL_HapticRumblePlay(h, kStrength, kMilliseconds); });
    eng::Log::infof("haptics: rumble on {}", SDL_HapticName(0) ? SDL_HapticName(0) : "device 0");
    return true;
}

}  // namespace window
