#pragma once
#include <SDL_pixels.h>

#include <cstdint>

namespace window {

// How SDL 2.26's software renderer blends one colour over a 32-bit pixel whose bytes lie in
// A R G B order (ARGB8888, and RGB888 whose top byte it ignores), for the two ways it draws
// a blended one-colour shape. Both are needed exactly, so that a shape we fill ourselves
// leaves the pixels SDL would have left.
struct SoftwareBlend {
    // A triangle: drawn into a scratch ARGB surface and blitted over. Each byte becomes
    // (s * a >> 8) + (d * (255 - a) >> 8), the top byte's s taken as 255; a fully opaque
    // colour is copied whole (top byte 255) and a clear one leaves the pixel.
    class Triangle {
    public:
        explicit Triangle(SDL_Color c) : keep_(255u - c.a), opaque_(c.a == 255) {
            const uint32_t a = c.a;
            add_ = (255u * a >> 8) << 24 | (c.r * a >> 8) << 16 | (c.g * a >> 8) << 8 | (c.b * a >> 8);
            if (opaque_) add_ = 0xff000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
        }
        bool clear() const { return keep_ == 255; }
        uint32_t operator()(uint32_t d) const {
            if (opaque_) return add_;
            // Two bytes at a time: their products stay apart in 16 bits each.
            const uint32_t rb = ((d & 0x00ff00ffu) * keep_ >> 8) & 0x00ff00ffu;
            const uint32_t ag = (((d >> 8) & 0x00ff00ffu) * keep_) & 0xff00ff00u;
            return add_ + rb + ag;
        }

    private:
        uint32_t add_ = 0, keep_;
        bool opaque_;
    };

    // A filled rect, blended straight into the pixels: each colour byte becomes
    // d * (255 - a) / 255 + s * a / 255; the top byte becomes d * (255 - a) / 255 + a on
    // ARGB8888 and 0 on RGB888.
    class Rect {
    public:
        Rect(SDL_Color c, bool alpha) : keep_(255u - c.a), alpha_(alpha) {
            const uint32_t a = c.a;
            r_ = c.r * a / 255, g_ = c.g * a / 255, b_ = c.b * a / 255, a_ = a;
        }
        uint32_t operator()(uint32_t d) const {
            const uint32_t r = ((d >> 16) & 255) * keep_ / 255 + r_;
            const uint32_t g = ((d >> 8) & 255) * keep_ / 255 + g_;
            const uint32_t b = (d & 255) * keep_ / 255 + b_;
            const uint32_t top = alpha_ ? (d >> 24) * keep_ / 255 + a_ : 0;
            return top << 24 | r << 16 | g << 8 | b;
        }

    private:
        uint32_t keep_, r_, g_, b_, a_;
        bool alpha_;
    };

    // Whether a surface's pixels are in the byte order both blends above assume.
    static bool fits(const SDL_PixelFormat* f) {
        return f && (f->format == SDL_PIXELFORMAT_ARGB8888 || f->format == SDL_PIXELFORMAT_RGB888);
    }
};

}  // namespace window
