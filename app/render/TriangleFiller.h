#pragma once
#include "app/render/SoftwareBlend.h"

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include <cstdint>

struct SDL_Surface;

namespace window {

// Fills one-colour triangles straight into a 32-bit surface with the pixel
// rules of SDL 2.26's software renderer (corners cut to whole pixels, pixel
// centres tested against edge functions, top-left edges kept), so that its
// pixels match drawing them with `SDL_RenderGeometry` there. A small box is
// tested pixel by pixel without a branch; a larger one is set a row span at a time.
class TriangleFiller {
public:
    // Whether a surface can be filled: 32 bits a pixel, rows of whole pixels, no lock needed.
    static bool fits(const SDL_Surface* surface);

    // `clip` lies inside the surface. The colour is mapped to the surface's format.
    static void fill(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v, uint32_t pixel);
    // The same pixels blended over as the renderer blends a one-colour triangle; the surface's
    // format is one SoftwareBlend fits.
    static void blend(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* v,
                      const SoftwareBlend::Triangle& blend);
};

}  // namespace window
