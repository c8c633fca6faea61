#pragma once
#include "engine/math/Color.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace window {

// One colour channel 0..1 as a byte, rounded half away from zero as std::lround does (without its
// library call: the world converts a colour for each triangle it lights).
inline uint8_t channel(float v) {
    const float x = std::clamp(v, 0.0f, 1.0f) * 255;
    if (!(x >= 0)) return 0;  // NaN
    const int whole = static_cast<int>(x);
    return static_cast<uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

inline SDL_Color toSdl(eng::Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

}  // namespace window
