#pragma once
#include "app/window/CanvasView.h"
#include "app/window/FontSet.h"
#include "app/window/TextCache.h"
#include "app/window/TextureCache.h"
#include "app/window/UiRenderer.h"
#include "app/window/WorldRenderer.h"

struct SDL_Renderer;

namespace eng {
class Engine;
}

namespace window {

// One whole frame as the player sees it: black bars around the canvas, the
// world through the main camera, the UI on top. It keeps the pictures and
// text textures it built from one frame to the next.
class FrameRenderer {
public:
    explicit FrameRenderer(SDL_Renderer* renderer);

    void draw(eng::Engine& engine, const CanvasView& view);

    const WorldRenderer& world() const { return world_; }
    const TextCache& texts() const { return texts_; }

private:
    SDL_Renderer* renderer_;
    TextureCache textures_;
    FontSet fonts_;
    TextCache texts_;
    WorldRenderer world_;
    UiRenderer ui_;
};

}  // namespace window
