/*
 * Holds a colour as four float channels, opaque white by default, and builds it from 8-bit
 * channels or hex text. The hex route ends in rgb8, so both scale 255 to 1.0.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    static constexpr Color rgb8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Color> fromHex(std::string_view s) {
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        // Alpha starts at 255, so the six-digit form comes out opaque: "#ff8000" fills v with 255,
        // 128, 0 and leaves v[3] alone. The length check above keeps i / 2 at 3 or less.
        uint8_t v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hex(s[i + 1]), lo = i + 2 < s.size() ? hex(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return std::nullopt;
            v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return rgb8(v[0], v[1], v[2], v[3]);
    }
};

}  // namespace eng
