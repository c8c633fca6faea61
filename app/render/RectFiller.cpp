/*
 * Cuts a float rect to whole pixels inside the clip, then passes each of its rows to PixelRow to
 * be set or blended. The clip must lie within the surface, as nothing here checks the surface's
 * own size.
 */
#include "app/render/RectFiller.h"

#include "app/render/PixelRow.h"

#include <algorithm>

namespace window {
namespace {

template <class Row>
void eachRow(SDL_Surface* surface, const SDL_Rect& at, Row row) {  // by value: the stores cannot change it
    // A rect wholly outside the clip arrives with a zero or negative size; PixelRow::set needs at
    // least one pixel.
    if (at.w <= 0 || at.h <= 0) return;
    const int pitch = surface->pitch / 4;
    uint32_t* p = static_cast<uint32_t*>(surface->pixels) + at.y * pitch + at.x;
    for (int y = 0; y < at.h; ++y, p += pitch) row(p, p + at.w);
}

}  // namespace

SDL_Rect RectFiller::pixelsOf(const SDL_FRect& r, const SDL_Rect& clip) {
    // Corner and size are cut separately: x 10.7 with w 2.9 covers pixels 10 and 11, not 13.
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    const int w = std::max(static_cast<int>(r.w), 1), h = std::max(static_cast<int>(r.h), 1);
    const int x0 = std::max(x, clip.x), y0 = std::max(y, clip.y);
    const int x1 = std::min(x + w, clip.x + clip.w), y1 = std::min(y + h, clip.y + clip.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void RectFiller::fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& r, uint32_t pixel) {
    eachRow(surface, pixelsOf(r, clip), [pixel](uint32_t* p, uint32_t* end) { PixelRow::set(p, end, pixel); });
}

void RectFiller::blend(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& r,
                       const SoftwareBlend::Rect& blend) {
    eachRow(surface, pixelsOf(r, clip), [blend](uint32_t* p, uint32_t* end) { PixelRow::blend(p, end, blend); });
}

}  // namespace window
