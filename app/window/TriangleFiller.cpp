#include "app/window/TriangleFiller.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace window {
namespace {

// Corners in half pixels, cut to whole pixels first as the software renderer does.
struct Point {
    int64_t x, y;
};

Point corner(const SDL_FPoint& p) {
    return {static_cast<int64_t>(static_cast<int>(p.x)) * 2, static_cast<int64_t>(static_cast<int>(p.y)) * 2};
}

// Which side of a->b the point c lies on (twice the signed area).
int64_t cross(const Point& a, const Point& b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool topLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// One edge, stepped row by row. Along a row its function rises by `dx` a pixel;
// a pixel is on the inside where the function is at least `least` (0 on a
// top-left edge, 1 elsewhere). With u = value - least = q * |dx| + r
// (0 <= r < |dx|), the first pixel inside is -q when dx > 0 (a left edge) and
// the last one q when dx < 0 (a right edge), so a row costs a few additions.
struct Edge {
    // Left unset until set(): a triangle makes three of these.
    Point a, b;
    int64_t sign, least;
    int64_t dx, d;        // d = |dx|
    int64_t q, r;         // this row's u over d, and what is left over
    int64_t stepQ, stepR;  // a row's rise of u, the same way

    void set(const Point& from, const Point& to, bool clockwise) {
        a = from, b = to;
        sign = clockwise ? 1 : -1;
        least = topLeft(a, b, clockwise) ? 0 : 1;
        dx = -(b.y - a.y) * 2 * sign;
        d = dx > 0 ? dx : -dx;
        q = r = stepQ = stepR = 0;
        if (d == 0) return;
        const int64_t dy = (b.x - a.x) * 2 * sign;
        stepQ = floorDiv(dy, d), stepR = dy - stepQ * d;
    }
    // Starts at the centre of pixel (x, y); a level edge has no band of rows of its own.
    void begin(int64_t x, int64_t y) {
        const int64_t u = cross(a, b, x * 2 + 1, y * 2 + 1) * sign - least;
        if (d == 0) return;
        q = floorDiv(u, d), r = u - q * d;
    }
};

// Fills rows [from, to) of a triangle where a left and a right edge bound it, the box starting at x0.
// The edges' state is worked on in locals: the pixel stores could otherwise be taken to change it.
void band(SDL_Surface* surface, int64_t x0, int64_t width, int64_t from, int64_t to, Edge& left, Edge& right,
          uint32_t pixel) {
    if (from >= to) return;
    left.begin(x0, from), right.begin(x0, from);
    const int64_t pitch = surface->pitch / 4;
    uint32_t* row = static_cast<uint32_t*>(surface->pixels) + from * pitch + x0;
    int64_t lq = left.q, lr = left.r, rq = right.q, rr = right.r;
    const uint64_t pair = uint64_t{pixel} << 32 | pixel;
    for (int64_t y = from; y < to; ++y, row += pitch) {
        uint32_t* p = row + std::max<int64_t>(0, -lq);
        uint32_t* const end = row + std::min(width, rq + 1);
        for (; p + 2 <= end; p += 2) std::memcpy(p, &pair, sizeof pair);  // two pixels a store
        if (p < end) *p = pixel;
        lq += left.stepQ, lr += left.stepR;
        if (lr >= left.d) lr -= left.d, ++lq;
        rq += right.stepQ, rr += right.stepR;
        if (rr >= right.d) rr -= right.d, ++rq;
    }
}

}  // namespace

bool TriangleFiller::fits(const SDL_Surface* surface) {
    return surface && surface->pixels && surface->format->BytesPerPixel == 4 && surface->pitch % 4 == 0 &&
           !SDL_MUSTLOCK(surface);
}

void TriangleFiller::fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v, uint32_t pixel) {
    const Point p0 = corner(v[0].position), p1 = corner(v[1].position), p2 = corner(v[2].position);
    int64_t area = cross(p0, p1, p2.x, p2.y);
    if (area == 0) return;
    const bool clockwise = area > 0;

    // The box of the corners (right and bottom edges left out), inside the clip.
    int64_t x0 = std::min({p0.x, p1.x, p2.x}) / 2, x1 = std::max({p0.x, p1.x, p2.x}) / 2;
    int64_t y0 = std::min({p0.y, p1.y, p2.y}) / 2, y1 = std::max({p0.y, p1.y, p2.y}) / 2;
    x0 = std::max<int64_t>(x0, clip.x), y0 = std::max<int64_t>(y0, clip.y);
    x1 = std::min<int64_t>(x1, clip.x + clip.w), y1 = std::min<int64_t>(y1, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;

    // Pixel centres never lie on a corner's row, so above the middle corner only the two edges
    // from the top one bound the triangle, and below it only the two to the bottom one.
    const Point* p[3] = {&p0, &p1, &p2};
    Edge edges[3];  // edge i faces corner i
    for (int i = 0; i < 3; ++i) edges[i].set(*p[(i + 1) % 3], *p[(i + 2) % 3], clockwise);
    int top = 0, bottom = 0;
    for (int i = 1; i < 3; ++i) {
        if (p[i]->y < p[top]->y) top = i;
        if (p[i]->y >= p[bottom]->y) bottom = i;
    }
    if (top == bottom) return;
    const int middle = 3 - top - bottom;
    const int64_t split = std::clamp<int64_t>(p[middle]->y / 2, y0, y1);
    auto sides = [&](int corner, int64_t from, int64_t to) {
        Edge& e = edges[(corner + 1) % 3];
        Edge& f = edges[(corner + 2) % 3];
        if (e.dx > 0 && f.dx < 0) band(surface, x0, x1 - x0, from, to, e, f, pixel);
        else if (f.dx > 0 && e.dx < 0) band(surface, x0, x1 - x0, from, to, f, e, pixel);
    };
    sides(top, y0, split);
    sides(bottom, split, y1);
}

}  // namespace window
