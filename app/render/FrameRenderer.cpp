/*
 * Records a frame into list_, then plays all of it or repaints just what differs from last_.
 * draw() fixes the order: fonts before the renderers that write text, world before UI, then the
 * painting, and at the end the swap that makes this list the next frame's reference. Both paint
 * paths ask output() whether triangles may be written straight into the window surface.
 */
#include "app/render/FrameRenderer.h"

#include "engine/Engine.h"
#include "engine/io/Resources.h"

#include <SDL.h>

#include <cstring>
#include <utility>

namespace window {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      textures_(renderer),
      texts_(renderer, fonts_),
      world_(textures_, texts_),
      ui_(textures_, texts_),
      still_(renderer) {
    SDL_RendererInfo info{};
    keepsOutput_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

void FrameRenderer::draw(eng::Engine& engine, const CanvasView& view) {
    fonts_.load(engine.resources().files());
    // The two lists take turns, so the frame number comes from here, not from either of them.
    list_.begin(view.outputWidth, view.outputHeight, ++frames_);
    world_.draw(engine, view, list_);
    ui_.draw(engine, view, list_);
    // Painting changes builds on what the output already shows, so it needs a valid last frame of
    // the same size; otherwise everything is painted.
    bool same = valid_ && last_.outputWidth() == list_.outputWidth() && last_.outputHeight() == list_.outputHeight();
    if (repaint_ == Repaint::Changes && keepsOutput_ && same)
        paintChanges();
    else
        paintAll();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    texts_.endFrame();
    std::swap(list_, last_);
    valid_ = true;
}

// Direct writes bypass the renderer's scale and viewport, so both must be neutral for list
// coordinates to be surface pixels. Null leaves all the drawing to SDL.
SDL_Surface* FrameRenderer::output() const {
    if (!filling_ || !keepsOutput_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->w != list_.outputWidth() || surface->h != list_.outputHeight()) return nullptr;
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    if (sx != 1 || sy != 1 || viewport.x != 0 || viewport.y != 0) return nullptr;
    return surface;
}

void FrameRenderer::paintAll() {
    // paintChanges sets the clip to one area at a time; a whole paint must not inherit it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    list_.play(renderer_, SDL_Rect{0, 0, list_.outputWidth(), list_.outputHeight()}, 0, SIZE_MAX, output());
    painted_ = static_cast<long>(list_.outputWidth()) * list_.outputHeight();
}

void FrameRenderer::paintChanges() {
    dirty_.clear();
    list_.changesSince(last_, dirty_);
    list_.coverWhole(dirty_);
    painted_ = dirty_.pixels();
    if (dirty_.areas().empty()) return;
    SDL_Surface* out = output();
    // The still layer stands for the operations before `still`, so each play below starts there.
    const size_t still = still_.prepare(list_, last_, out);
    if (still_.paintedWhole()) {
        // The layer was painted afresh over the whole output: the rest goes over all of it.
        const SDL_Rect whole{0, 0, list_.outputWidth(), list_.outputHeight()};
        list_.play(renderer_, whole, still, SIZE_MAX, out);
        painted_ = static_cast<long>(whole.w) * whole.h;
        return;
    }
    for (const SDL_Rect& area : dirty_.areas()) {
        // What a clear and the unchanged back of the frame leave there, then the rest that reaches into it.
        SDL_RenderSetClipRect(renderer_, &area);
        still_.paint(area, out);
        list_.play(renderer_, area, still, SIZE_MAX, out);
    }
}

}  // namespace window
