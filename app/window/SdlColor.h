#pragma once
#include "engine/math/Color.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace window {

// One colour channel 0..1 as a byte.
inline uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

inline SDL_Color toSdl(eng::Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

}  // namespace window
