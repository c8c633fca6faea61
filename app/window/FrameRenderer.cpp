/*
 * Clears the output to opaque black, draws the world and then the UI over it, and closes the frame
 * for the text cache.
 */
#include "app/window/FrameRenderer.h"

#include "engine/Engine.h"
#include "engine/io/Resources.h"

#include <SDL.h>

namespace window {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(renderer),
      texts_(renderer, fonts_),
      world_(renderer, textures_, texts_),
      ui_(renderer, textures_, texts_) {}

void FrameRenderer::draw(eng::Engine& engine, const CanvasView& view) {
    // Cheap after the first frame: FontSet searches once and then only repeats its answer.
    fonts_.load(engine.resources().files());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    world_.draw(engine, view);
    ui_.draw(engine, view);
    texts_.endFrame();
}

}  // namespace window
