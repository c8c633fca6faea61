#pragma once
#include <SDL_pixels.h>

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
        // Four pixels at a time, each byte widened to 16 bits.
        __m128i operator()(__m128i d) const {
            const __m128i add = _mm_set1_epi32(static_cast<int32_t>(add_));
            if (opaque_) return add;
            const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(static_cast<int16_t>(keep_));
            const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8);
            const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8);
            return _mm_add_epi8(_mm_packus_epi16(lo, hi), add);
        }
#endif

    private:
        uint32_t add_ = 0, keep_;
        bool opaque_;
    };

    // A filled rect, blended straight into the pixels: each colour byte becomes
    // d * (255 - a) / 255 + s * a / 255; the top byte becomes d * (255 - a) / 255 + a on
    // ARGB8888 and 0 on RGB888.
    class Rect {
    public:
        Rect(SDL_Color c, bool alpha) : keep_(255u - c.a), mask_(alpha ? 0xffffffffu : 0x00ffffffu) {
            const uint32_t a = c.a;
            add_ = (alpha ? a << 24 : 0) | (c.r * a / 255) << 16 | (c.g * a / 255) << 8 | c.b * a / 255;
        }
        uint32_t operator()(uint32_t d) const {
            // Two bytes at a time, x / 255 taken as (x + 1 + (x >> 8)) >> 8, which is the same
            // for every product of two bytes and stays inside each 16-bit half.
            const uint32_t rb = over255((d & 0x00ff00ffu) * keep_);
            const uint32_t ag = over255(((d >> 8) & 0x00ff00ffu) * keep_) << 8;
            return ((rb | ag) & mask_) + add_;
        }
#if defined(__SSE2__)
        __m128i operator()(__m128i d) const {
            const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(static_cast<int16_t>(keep_));
            auto over255 = [](__m128i x) {
                return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
            };
            const __m128i lo = over255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep));
            const __m128i hi = over255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep));
            const __m128i kept = _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int32_t>(mask_)));
            return _mm_add_epi8(kept, _mm_set1_epi32(static_cast<int32_t>(add_)));
        }
#endif

    private:
        static uint32_t over255(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu; }
        uint32_t keep_, mask_, add_ = 0;
    };

    // Whether a surface's pixels are in the byte order both blends above assume.
    static bool fits(const SDL_PixelFormat* f) {
        return f && (f->format == SDL_PIXELFORMAT_ARGB8888 || f->format == SDL_PIXELFORMAT_RGB888);
    }
};

}  // namespace window
