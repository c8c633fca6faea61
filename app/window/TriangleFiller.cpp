#include "app/window/TriangleFiller.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstdint>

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

// One edge as a function of the pixel: at(x, y) = row(y) + x * dx, inside where >= bias.
struct Edge {
    int64_t dx = 0, dy = 0, at0 = 0;  // value at the first pixel's centre of the box
    int64_t least = 0;                // 0 on a top-left edge, 1 elsewhere

    // Narrows [from, to) (pixel offsets in the row) to where this edge holds, for a row value `w`.
    void narrow(int64_t w, int64_t& from, int64_t& to) const {
        if (dx == 0) {
            if (w < least) to = from;
            return;
        }
        if (dx > 0) {
            // w + k dx >= least  <=>  k >= ceil((least - w) / dx)
            from = std::max(from, -floorDiv(w - least, dx));
        } else {
            // w + k dx >= least  <=>  k <= floor((w - least) / -dx)
            to = std::min(to, floorDiv(w - least, -dx) + 1);
        }
    }
};

}  // namespace

bool TriangleFiller::fits(const SDL_Surface* surface) {
    return surface && surface->pixels && surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface);
}

void TriangleFiller::fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v, uint32_t pixel) {
    const Point p0 = corner(v[0].position), p1 = corner(v[1].position), p2 = corner(v[2].position);
    int64_t area = cross(p0, p1, p2.x, p2.y);
    if (area == 0) return;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;

    // The box of the corners (right and bottom edges left out), inside the clip.
    int64_t x0 = std::min({p0.x, p1.x, p2.x}) / 2, x1 = std::max({p0.x, p1.x, p2.x}) / 2;
    int64_t y0 = std::min({p0.y, p1.y, p2.y}) / 2, y1 = std::max({p0.y, p1.y, p2.y}) / 2;
    x0 = std::max<int64_t>(x0, clip.x), y0 = std::max<int64_t>(y0, clip.y);
    x1 = std::min<int64_t>(x1, clip.x + clip.w), y1 = std::min<int64_t>(y1, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;

    const Point* corners[3][2] = {{&p1, &p2}, {&p2, &p0}, {&p0, &p1}};
    Edge edges[3];
    for (int i = 0; i < 3; ++i) {
        const Point& a = *corners[i][0];
        const Point& b = *corners[i][1];
        Edge& e = edges[i];
        e.dx = -(b.y - a.y) * 2 * sign;
        e.dy = (b.x - a.x) * 2 * sign;
        e.at0 = cross(a, b, x0 * 2 + 1, y0 * 2 + 1) * sign;
        e.least = topLeft(a, b, clockwise) ? 0 : 1;
    }
    auto* row = static_cast<uint8_t*>(surface->pixels) + y0 * surface->pitch;
    const int64_t width = x1 - x0;
    for (int64_t y = 0; y < y1 - y0; ++y, row += surface->pitch) {
        int64_t from = 0, to = width;
        for (const Edge& e : edges) e.narrow(e.at0 + y * e.dy, from, to);
        if (from >= to) continue;
        std::fill_n(reinterpret_cast<uint32_t*>(row) + x0 + from, to - from, pixel);
    }
}

}  // namespace window
