#include "app/render/TriangleFiller.h"

#include "app/render/PixelRow.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define SLAP_FILL_AVX2 1
#endif

namespace window {
namespace {

// Corners cut to whole pixels, as the software renderer does.
struct Corner {
    int x, y;
};

Corner corner(const SDL_FPoint& p) { return {static_cast<int>(p.x), static_cast<int>(p.y)}; }

// Where the triangle's pixels go: its box (inside the clip), `first` at the box's top-left pixel.
struct Box {
    uint32_t* first;
    int64_t pitch;  // pixels
    int width, height;
    int room;  // pixels of the row from `first` on, box or not
    uint32_t pixel;
};

// One edge's function at pixel centres, doubled so that centres fall on whole numbers, with the
// top-left rule taken off: a pixel is on the inside where it is at least 0. It is `at` on the
// box's first pixel and rises by `dx` a pixel to the right, by `dy` a row down.
template <typename Int>
struct Edge {
    Int at, dx, dy;
};

// Along a -> b, the corners going clockwise; the first pixel of the box is (x, y).
template <typename Int>
Edge<Int> edge(Corner a, Corner b, int x, int y) {
    const Int ex = Int{b.x} - a.x, ey = Int{b.y} - a.y;
    const Int value = ex * (2 * (Int{y} - a.y) + 1) - ey * (2 * (Int{x} - a.x) + 1);
    // Top-left edges keep the centres on them; a level edge never meets a centre, so of the
    // rule only an edge going up counts.
    const Int topLeft = ey < 0;
    return {value - 1 + topLeft, -2 * ey, 2 * ex};
}

// Small boxes: every pixel centre tested, no division. A pixel outside is stored back unchanged,
// so that a pixel costs no branch.
template <typename Int>
void fillPixels(const Edge<Int>* e, const Box& box) {
    const Int dx0 = e[0].dx, dx1 = e[1].dx, dx2 = e[2].dx, dy0 = e[0].dy, dy1 = e[1].dy, dy2 = e[2].dy;
    const int width = box.width, height = box.height;
    const int64_t pitch = box.pitch;
    const uint32_t pixel = box.pixel;
    Int r0 = e[0].at, r1 = e[1].at, r2 = e[2].at;
    uint32_t* row = box.first;
    for (int y = 0; y < height; ++y, row += pitch) {
        Int f0 = r0, f1 = r1, f2 = r2;
        for (int x = 0; x < width; ++x) {
            const uint32_t outside = static_cast<uint32_t>((f0 | f1 | f2) >> (sizeof(Int) * 8 - 1));
            row[x] = (row[x] & outside) | (pixel & ~outside);
            f0 += dx0, f1 += dx1, f2 += dx2;
        }
        r0 += dy0, r1 += dy1, r2 += dy2;
    }
}

#if defined(__SSE2__)
// Boxes under four wide, a row in four pixels whose ones past the box are stored back unchanged.
void fillNarrow(const Edge<int32_t>* e, const Box& box) {
    const __m128i pixel = _mm_set1_epi32(static_cast<int32_t>(box.pixel));
    const __m128i beyond = _mm_cmpgt_epi32(_mm_set_epi32(3, 2, 1, 0), _mm_set1_epi32(box.width - 1));
    __m128i f[3], down[3];
    for (int i = 0; i < 3; ++i) {
        f[i] = _mm_add_epi32(_mm_set1_epi32(e[i].at), _mm_set_epi32(3 * e[i].dx, 2 * e[i].dx, e[i].dx, 0));
        down[i] = _mm_set1_epi32(e[i].dy);
    }
    uint32_t* row = box.first;
    for (int y = 0; y < box.height; ++y, row += box.pitch) {
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
        const __m128i outside =
            _mm_or_si128(_mm_srai_epi32(_mm_or_si128(_mm_or_si128(f[0], f[1]), f[2]), 31), beyond);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row),
                         _mm_or_si128(_mm_and_si128(outside, old), _mm_andnot_si128(outside, pixel)));
        for (int i = 0; i < 3; ++i) f[i] = _mm_add_epi32(f[i], down[i]);
    }
}

#if defined(SLAP_FILL_AVX2)
// Processors that have them (asked once): eight pixels at a time.
const bool kAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// Pixels in `old` where the edges say outside, `pixel` elsewhere; eight at a time.
__attribute__((target("avx2"))) inline __m256i eight(__m256i pixel, __m256i old, const __m256i* f) {
    const __m256i outside = _mm256_srai_epi32(_mm256_or_si256(_mm256_or_si256(f[0], f[1]), f[2]), 31);
    return _mm256_blendv_epi8(pixel, old, outside);
}

// Boxes at least eight wide, eight pixels at a time, as the four-wide fill below does with four.
__attribute__((target("avx2"))) void fillEights(const Edge<int32_t>* e, const Box& box) {
    const __m256i pixel = _mm256_set1_epi32(static_cast<int32_t>(box.pixel));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const int lastEight = box.width - 8;
    __m256i start[3], down[3], step[3], toLast[3];
    for (int i = 0; i < 3; ++i) {
        start[i] = _mm256_add_epi32(_mm256_set1_epi32(e[i].at), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(e[i].dx)));
        down[i] = _mm256_set1_epi32(e[i].dy);
        step[i] = _mm256_set1_epi32(8 * e[i].dx);
        toLast[i] = _mm256_set1_epi32(lastEight * e[i].dx);
    }
    uint32_t* row = box.first;
    for (int y = 0; y < box.height; ++y, row += box.pitch) {
        // Read before the eights it overlaps are stored, as the four-wide fill does.
        const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + lastEight));
        __m256i f[3] = {start[0], start[1], start[2]};
        for (int x = 0; x < lastEight; x += 8) {
            const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), eight(pixel, old, f));
            for (int i = 0; i < 3; ++i) f[i] = _mm256_add_epi32(f[i], step[i]);
        }
        for (int i = 0; i < 3; ++i) f[i] = _mm256_add_epi32(start[i], toLast[i]);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + lastEight), eight(pixel, last, f));
        for (int i = 0; i < 3; ++i) start[i] = _mm256_add_epi32(start[i], down[i]);
    }
}
#endif

// The same four pixels at a time, for boxes at least four wide: a row's last four are taken
// where they end on the box's edge, over pixels already set, which are set again the same.
void fillPixels(const Edge<int32_t>* e, const Box& box) {
    if (box.width < 4) return box.room >= 4 ? fillNarrow(e, box) : fillPixels<int32_t>(e, box);
#if defined(SLAP_FILL_AVX2)
    if (box.width >= 8 && kAvx2) return fillEights(e, box);
#endif
    const __m128i pixel = _mm_set1_epi32(static_cast<int32_t>(box.pixel));
    const int lastQuad = box.width - 4;
    // Per edge: its values on a row's first four pixels, stepped a row down; four pixels on;
    // the row's last four pixels from its first four.
    __m128i start[3], down[3], step[3], toLast[3];
    for (int i = 0; i < 3; ++i) {
        start[i] = _mm_add_epi32(_mm_set1_epi32(e[i].at), _mm_set_epi32(3 * e[i].dx, 2 * e[i].dx, e[i].dx, 0));
        down[i] = _mm_set1_epi32(e[i].dy);
        step[i] = _mm_set1_epi32(4 * e[i].dx);
        toLast[i] = _mm_set1_epi32(lastQuad * e[i].dx);
    }
    // Pixels in `old` where the edges say outside, `pixel` elsewhere.
    auto quad = [&](__m128i old, __m128i f0, __m128i f1, __m128i f2) {
        const __m128i outside = _mm_srai_epi32(_mm_or_si128(_mm_or_si128(f0, f1), f2), 31);
        return _mm_or_si128(_mm_and_si128(outside, old), _mm_andnot_si128(outside, pixel));
    };
    auto load = [](const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto store = [](uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
    uint32_t* row = box.first;
    for (int y = 0; y < box.height; ++y, row += box.pitch) {
        // Read before the quads it overlaps are stored, so that no load waits on a store.
        const __m128i last = load(row + lastQuad);
        __m128i f0 = start[0], f1 = start[1], f2 = start[2];
        for (int x = 0; x < lastQuad; x += 4) {
            store(row + x, quad(load(row + x), f0, f1, f2));
            f0 = _mm_add_epi32(f0, step[0]), f1 = _mm_add_epi32(f1, step[1]), f2 = _mm_add_epi32(f2, step[2]);
        }
        store(row + lastQuad, quad(last, _mm_add_epi32(start[0], toLast[0]), _mm_add_epi32(start[1], toLast[1]),
                                   _mm_add_epi32(start[2], toLast[2])));
        for (int i = 0; i < 3; ++i) start[i] = _mm_add_epi32(start[i], down[i]);
    }
}
#endif

// An edge's first (left edge, dx > 0) or last (right edge, dx < 0) pixel inside on a row, stepped
// row by row. With the edge's value on the row's first pixel u = q * |dx| + r (0 <= r < |dx|),
// the first pixel inside is -q on a left edge and the last one q on a right one.
struct Bound {
    int64_t q, r, d, stepQ, stepR;  // wide whatever the edge's values: rows are stepped alike

    template <typename Int>
    static Int floorDiv(Int a, Int b, Int& rest) {  // b > 0
        const Int q = a / b;
        rest = a - q * b;
        const Int under = -static_cast<Int>(rest < 0);
        rest += b & under;
        return q + under;
    }
    // On row `row` of the box.
    template <typename Int>
    Bound(const Edge<Int>& e, int row) {
        const Int divisor = e.dx > 0 ? e.dx : -e.dx;
        Int rest = 0, stepRest = 0;
        q = floorDiv<Int>(e.at + row * e.dy, divisor, rest);
        stepQ = floorDiv<Int>(e.dy, divisor, stepRest);
        d = divisor, r = rest, stepR = stepRest;
    }
};

// Rows [from, to) of the box, where one left and one right edge bound the triangle. The bounds
// are stepped in locals, which the pixel stores could otherwise be taken to change.
// `span` sets a row's pixels; taken by value, so that what it holds is known not to change by them.
template <class Span>
void band(Bound& left, Bound& right, int from, int to, const Box& box, Span span) {
    int64_t lq = left.q, lr = left.r, rq = right.q, rr = right.r;
    const int64_t ld = left.d, lsq = left.stepQ, lsr = left.stepR, rd = right.d, rsq = right.stepQ, rsr = right.stepR;
    const int64_t width = box.width;
    const int64_t pitch = box.pitch;
    uint32_t* const last = box.first + to * pitch;
    for (uint32_t* row = box.first + from * pitch; row != last; row += pitch) {
        const int64_t first = std::max(int64_t{0}, -lq), end = std::min(width, rq + 1);
        if (first < end) span(row + first, row + end);
        lr += lsr, lq += lsq, rr += rsr, rq += rsq;
        const bool lc = lr >= ld, rc = rr >= rd;
        lr = lc ? lr - ld : lr, lq += lc;
        rr = rc ? rr - rd : rr, rq += rc;
    }
    left.q = lq, left.r = lr, right.q = rq, right.r = rr;
}

// Larger boxes, a row span at a time. Pixel centres never lie on a corner's row, so above the
// middle corner only the two edges from the top one bound the triangle, and below it the long
// edge from top to bottom and the one from the middle corner on.
template <typename Int, class Span>
void fillRows(const Corner* c, const Edge<Int>* e, int y0, const Box& box, Span span) {
    int top = 0, bottom = 0;
    for (int i = 1; i < 3; ++i) {
        if (c[i].y < c[top].y) top = i;
        if (c[i].y >= c[bottom].y) bottom = i;
    }
    const int middle = 3 - top - bottom;
    const int split = std::clamp(c[middle].y - y0, 0, box.height);
    // Edge i faces corner i.
    const Edge<Int>& along = e[middle];
    Bound longSide(along, 0);
    if (split > 0) {
        Bound upper(e[bottom], 0);
        if (along.dx > 0)
            band(longSide, upper, 0, split, box, span);
        else
            band(upper, longSide, 0, split, box, span);
    }
    if (split < box.height) {
        Bound lower(e[top], split);
        if (along.dx > 0)
            band(longSide, lower, split, box.height, box, span);
        else
            band(lower, longSide, split, box.height, box, span);
    }
}

// The triangle's corners clockwise and its edges' functions on the box; false when it has no area.
template <typename Int>
[[gnu::always_inline]] inline bool edges(const Corner* corners, int x, int y, Corner* c, Edge<Int>* e) {
    const Corner &a = corners[0], &b = corners[1], &d = corners[2];
    const Int area = (Int{b.x} - a.x) * (Int{d.y} - a.y) - (Int{b.y} - a.y) * (Int{d.x} - a.x);
    if (area == 0) return false;
    // Anticlockwise corners are taken the other way round: the same edges, the same top-left rule.
    const bool clockwise = area > 0;
    c[0] = a, c[1] = clockwise ? b : d, c[2] = clockwise ? d : b;
    e[0] = edge<Int>(c[1], c[2], x, y), e[1] = edge<Int>(c[2], c[0], x, y), e[2] = edge<Int>(c[0], c[1], x, y);
    return true;
}

template <typename Int>
void fillTriangle(const Corner* corners, int x, int y, const Box& box) {
    Corner c[3];
    Edge<Int> e[3];
    if (!edges<Int>(corners, x, y, c, e)) return;
    if (box.width * box.height <= 512)
        fillPixels(e, box);  // the four-wide one where there is one
    else
        fillRows(c, e, y, box, [pixel = box.pixel](uint32_t* p, uint32_t* end) { PixelRow::set(p, end, pixel); });
}

// Blended, every box a row span at a time: a pixel is read, so pixels outside cannot be stored back for free.
template <typename Int>
void blendTriangle(const Corner* corners, int x, int y, const Box& box, const SoftwareBlend::Triangle& blend) {
    Corner c[3];
    Edge<Int> e[3];
    if (!edges<Int>(corners, x, y, c, e)) return;
    fillRows(c, e, y, box, [blend](uint32_t* p, uint32_t* end) { PixelRow::blend(p, end, blend); });
}

// Corners no further apart than this keep every edge's value on the box inside 32 bits:
// |value| <= w * (2h + 1) + h * (2w + 1) < 2^31.
constexpr unsigned kNarrow = 1u << 14;

}  // namespace

bool TriangleFiller::fits(const SDL_Surface* surface) {
    return surface && surface->pixels && surface->format->BytesPerPixel == 4 && surface->pitch % 4 == 0 &&
           !SDL_MUSTLOCK(surface);
}

namespace {

// The triangle's corners cut to pixels, and its box (right and bottom edges left out) inside the
// clip, handed to `draw.operator()<Int>(corners, x, y, box)` with Int wide enough for its edges.
template <class Draw>
void place(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v, uint32_t pixel, const Draw& draw) {
    const Corner c[3] = {corner(v[0].position), corner(v[1].position), corner(v[2].position)};
    const int left = std::min(c[0].x, std::min(c[1].x, c[2].x)), right = std::max(c[0].x, std::max(c[1].x, c[2].x));
    const int top = std::min(c[0].y, std::min(c[1].y, c[2].y)), bottom = std::max(c[0].y, std::max(c[1].y, c[2].y));
    const int x0 = std::max(left, clip.x), x1 = std::min(right, clip.x + clip.w);
    const int y0 = std::max(top, clip.y), y1 = std::min(bottom, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    const int64_t pitch = surface->pitch / 4;
    const Box box{static_cast<uint32_t*>(surface->pixels) + y0 * pitch + x0, pitch, x1 - x0, y1 - y0,
                  surface->w - x0, pixel};
    if (static_cast<unsigned>(right) - static_cast<unsigned>(left) < kNarrow &&
        static_cast<unsigned>(bottom) - static_cast<unsigned>(top) < kNarrow)
        draw.template operator()<int32_t>(c, x0, y0, box);
    else
        draw.template operator()<int64_t>(c, x0, y0, box);
}

}  // namespace

void TriangleFiller::fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v, uint32_t pixel) {
    place(surface, clip, v, pixel, []<typename Int>(const Corner* c, int x, int y, const Box& box) {
        fillTriangle<Int>(c, x, y, box);
    });
}

void TriangleFiller::blend(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v,
                           const SoftwareBlend::Triangle& blend) {
    if (blend.clear()) return;
    place(surface, clip, v, 0, [&blend]<typename Int>(const Corner* c, int x, int y, const Box& box) {
        blendTriangle<Int>(c, x, y, box, blend);
    });
}

}  // namespace window
