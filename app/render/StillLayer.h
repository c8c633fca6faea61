#pragma once
#include <SDL_render.h>
#include <SDL_surface.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace window {

class DrawList;

// The leading operations of a frame that have not changed for two frames (the
// sky, the far room, what stands behind the fighters), painted once and kept
// as a copy of the output's pixels. A changed area then starts from a copy of
// those pixels instead of replaying them. Software renderer only, drawing
// straight into the window surface, where copying an area back gives exactly
// the pixels painting it would.
class StillLayer {
public:
    explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}

    // How many leading operations of `now` the layer holds (0: none), first
    // painting it afresh when the operations it held changed and those that
    // have stood unchanged at the front of the last frames are enough to be
    // worth it. Those alone: the fighters sway among the floor's strips, so the
    // front shared with the last frame alone ends a few operations sooner or
    // later from one frame to the next.
    // Without an `output` surface to draw into there is no layer. A painting
    // is done on the output itself, which is left holding the layer whole.
    size_t prepare(DrawList& now, const DrawList& last, SDL_Surface* output);
    // Whether the last prepare painted the layer afresh over the whole output.
    bool paintedWhole() const { return paintedWhole_; }
    // Puts the layer's pixels of `area` on the output, or black without a layer.
    void paint(const SDL_Rect& area, SDL_Surface* output);
    // The leading operations of the last frame it held.
    size_t held() const { return keys_.size(); }
    // Paintings of the layer so far.
    uint64_t builds() const { return builds_; }

    // Fewer shared operations than this are not worth a layer.
    static constexpr size_t kMinOps = 32;
    // Frames after a painting before the next: a layer that keeps changing is let go.
    static constexpr int kRestFrames = 30;

private:
    bool holds(const DrawList& now) const;
    void build(DrawList& now, size_t count, SDL_Surface* output);

    SDL_Renderer* renderer_;
    std::vector<uint32_t> pixels_;  // the output's rows, in its format
    int width_ = 0, height_ = 0;
    bool paintedWhole_ = false;
    std::vector<uint64_t> keys_;  // of the operations painted into it
    // The leading operations each of the last kRestFrames frames shared with the one before,
    // and the frames counted there since one that shared too few.
    std::array<size_t, kRestFrames> shared_{};
    size_t frames_ = 0;
    int rest_ = 0;
    uint64_t builds_ = 0;
};

}  // namespace window
