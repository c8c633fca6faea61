#pragma once
#include "app/render/CanvasView.h"
#include "app/render/DirtyRegion.h"
#include "app/render/DrawList.h"
#include "app/render/FontSet.h"
#include "app/render/StillLayer.h"
#include "app/render/TextCache.h"
#include "app/render/TextureCache.h"
#include "app/render/UiRenderer.h"
#include "app/render/WorldRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {
class Engine;
}

namespace window {

// One whole frame as the player sees it: black bars around the canvas, the
// world through the main camera, the UI on top. It keeps the pictures and
// text textures it built from one frame to the next.
//
// The frame is recorded as a draw list and compared with the last one drawn;
// on the software renderer, which keeps its output from one present to the
// next, only the areas where the two differ are painted again, each starting
// from the still layer of what has not changed at the back of the frame. Other
// renderers, a new output size or `Repaint::Everything` paint it all.
class FrameRenderer {
public:
    enum class Repaint { Changes, Everything };

    explicit FrameRenderer(SDL_Renderer* renderer);

    void draw(eng::Engine& engine, const CanvasView& view);
    void setRepaint(Repaint repaint) { repaint_ = repaint; }
    // Off: every triangle goes to SDL, none is filled straight into the window surface, and
    // changed areas start from a clear instead of the still layer, which is painted there.
    void setFilling(bool filling) { filling_ = filling; }
    // The next frame is painted whole (the output was drawn over or lost).
    void invalidate() { valid_ = false; }

    const WorldRenderer& world() const { return world_; }
    const TextCache& texts() const { return texts_; }
    // Output pixels painted in the last frame.
    long pixelsPainted() const { return painted_; }
    const StillLayer& still() const { return still_; }

private:
    void paintAll();
    void paintChanges();
    // The surface the software renderer draws the window into, when triangles may be
    // filled straight into it: no target texture, no scaling, no offset, the list's size.
    SDL_Surface* output() const;

    SDL_Renderer* renderer_;
    bool keepsOutput_ = false;
    TextureCache textures_;
    FontSet fonts_;
    TextCache texts_;
    WorldRenderer world_;
    UiRenderer ui_;
    Repaint repaint_ = Repaint::Changes;
    bool filling_ = true;
    DrawList list_, last_;
    uint64_t frames_ = 0;
    bool valid_ = false;
    DirtyRegion dirty_;
    StillLayer still_;
    long painted_ = 0;
};

}  // namespace window
