#pragma once
#include <SDL_render.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace window {

class DrawList;

// The leading operations of a frame that have not changed for two frames (the
// sky, the far room, what stands behind the fighters), painted once into a
// texture of the output's size. A changed area then starts from a copy of that
// texture instead of replaying them. Software renderer only, where copying an
// area back gives exactly the pixels painting it would.
class StillLayer {
public:
    explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StillLayer();
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // How many leading operations of `now` the layer holds (0: none), first
    // painting it afresh when the operations it held changed and those that
    // have stood unchanged at the front of the last frames are enough to be
    // worth it. Those alone: the fighters sway among the floor's strips, so the
    // front shared with the last frame alone ends a few operations sooner or
    // later from one frame to the next.
    size_t prepare(DrawList& now, const DrawList& last);
    // Puts the layer's pixels of `area` on the output, or black without a layer.
    void paint(const SDL_Rect& area);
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
    bool build(DrawList& now, size_t count);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<uint64_t> keys_;  // of the operations painted into it
    // The leading operations each of the last kRestFrames frames shared with the one before,
    // and the frames counted there since one that shared too few.
    std::array<size_t, kRestFrames> shared_{};
    size_t frames_ = 0;
    int rest_ = 0;
    uint64_t builds_ = 0;
};

}  // namespace window
