#pragma once
#include <SDL_render.h>

#include <cstdint>

namespace window {

// A triangle of the world as queued for the frame, in output pixels.
struct WorldTriangle {
    SDL_Texture* texture;
    bool opaque;  // may be drawn without blending, which the software renderer does much faster
    SDL_Vertex v[3];
    uint64_t key = 0;    // a mesh's: stands for everything that decides it; 0: keyed by the list
    bool boxed = false;  // of a mesh recorded this frame, inside the box it gave the list
};

}  // namespace window
