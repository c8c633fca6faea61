#pragma once
#include "app/render/SoftwareBlend.h"

#include <SDL_rect.h>
#include <SDL_surface.h>

#include <cstdint>

namespace window {

// Fills rects straight into a 32-bit surface (one TriangleFiller fits) with the pixels and
// blending of SDL 2.26's software renderer, so that they match `SDL_RenderFillRectsF` there.
class RectFiller {
public:
    // The pixels the renderer fills for `r`: its corner and size cut toward zero, the size at
    // least a pixel, inside `clip`.
    static SDL_Rect pixelsOf(const SDL_FRect& r, const SDL_Rect& clip);

    static void fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& r, uint32_t pixel);
    // The surface's format is one SoftwareBlend fits.
    static void blend(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& r, const SoftwareBlend::Rect& blend);
};

}  // namespace window
