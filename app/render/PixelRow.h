#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace window {

// A span of 32-bit pixels [p, end), p < end, set to one pixel or blended over, as the fillers
// draw a row of a shape.
struct PixelRow {
    // Spans longer than a store are set with stores that may overlap: a row costs a branch on its
    // length's class, which neighbouring rows mostly share, rather than one on its last pixel.
    static void set(uint32_t* p, uint32_t* end, uint32_t pixel) {
        const auto n = end - p;
        if (n >= 8) {
            for (; p + 8 < end; p += 8) put<4>(p, pixel), put<4>(p + 4, pixel);
            put<4>(end - 8, pixel), put<4>(end - 4, pixel);
        } else if (n >= 4) {
            put<4>(p, pixel), put<4>(end - 4, pixel);
        } else if (n >= 2) {
            put<2>(p, pixel), put<2>(end - 2, pixel);
        } else {
            *p = pixel;
        }
    }

    // `blend` maps a pixel, and four at a time where SSE2 is there.
    template <class Blend>
    static void blend(uint32_t* p, uint32_t* end, const Blend& blend) {
#if defined(__SSE2__)
        for (; end - p >= 4; p += 4) {
            __m128i* q = reinterpret_cast<__m128i*>(p);
            _mm_storeu_si128(q, blend(_mm_loadu_si128(q)));
        }
#endif
        for (; p != end; ++p) *p = blend(*p);
    }

private:
    // Pixels [p, p + n) for n = 2 or 4, in one store.
    template <int n>
    static void put(uint32_t* p, uint32_t pixel) {
        uint32_t span[n];
        std::fill_n(span, n, pixel);
        std::memcpy(p, span, sizeof span);
    }
};

}  // namespace window
