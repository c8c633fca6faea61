// A channel's byte must be the one std::lround gives, halves and all, or the
// world's colours would shift by one against earlier pictures.
#include "app/render/SdlColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

uint8_t byLround(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

TEST(SdlColorTest, ChannelRoundsAsLroundDoes) {
    // Every float a little either side of each byte's half-way point, and the ends.
    for (int b = 0; b < 256; ++b) {
        float half = (static_cast<float>(b) + 0.5f) / 255;
        float v = half;
        for (int k = 0; k < 64; ++k) v = std::nextafter(v, 0.0f);
        for (int k = 0; k < 128; ++k, v = std::nextafter(v, 2.0f)) ASSERT_EQ(window::channel(v), byLround(v)) << v;
    }
    for (float v : {-1.0f, -0.0f, 0.0f, 1.0f, 1.5f, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
        EXPECT_EQ(window::channel(v), byLround(v)) << v;
    EXPECT_EQ(window::channel(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
