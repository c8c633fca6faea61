/*
 * Decides each frame how many leading operations can come from a stored texture, by comparing
 * operation keys. `prepare` keeps the layer while its keys still lead the new list; otherwise it
 * counts the operations shared with the last frame and may have `build` repaint the texture.
 * `paint` copies from the result, and an empty `keys_` is the sign that there is no layer.
 */
#include "app/window/StillLayer.h"

#include "app/window/DrawList.h"

#include <SDL.h>

#include <algorithm>

namespace window {

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool StillLayer::holds(const DrawList& now) const {
    // Operations added after the held ones do no harm; a shorter list or another output size ends
    // the layer.
    if (keys_.empty() || keys_.size() > now.ops().size() || width_ != now.outputWidth() ||
        height_ != now.outputHeight())
        return false;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (now.ops()[i].key != keys_[i]) return false;
    return true;
}

size_t StillLayer::prepare(DrawList& now, const DrawList& last) {
    // Counted down on every call, also while the layer holds. A painting sets it to 30, so the
    // next can come 30 calls later at the earliest.
    if (rest_ > 0) --rest_;
    if (holds(now)) return keys_.size();
    // Cleared before anything below can fail, so that a return of 0 leaves no layer for `paint` to
    // copy.
    keys_.clear();
    if (rest_ > 0) return 0;
    size_t shared = 0;
    const size_t most = std::min(now.ops().size(), last.ops().size());
    while (shared < most && now.ops()[shared].key == last.ops()[shared].key) ++shared;
    if (shared < kMinOps || !build(now, shared)) return 0;
    return shared;
}

bool StillLayer::build(DrawList& now, size_t count) {
    if (!texture_ || width_ != now.outputWidth() || height_ != now.outputHeight()) {
        if (texture_) SDL_DestroyTexture(texture_);
        width_ = now.outputWidth();
        height_ = now.outputHeight();
        // The output's own format, so that copying back is a plain copy of the pixels.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        texture_ = format == SDL_PIXELFORMAT_UNKNOWN
                       ? nullptr
                       : SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    now.play(renderer_, SDL_Rect{0, 0, width_, height_}, 0, count);
    SDL_SetRenderTarget(renderer_, nullptr);
    keys_.resize(count);
    for (size_t i = 0; i < count; ++i) keys_[i] = now.ops()[i].key;
    rest_ = kRestFrames;
    ++builds_;
    return true;
}

void StillLayer::paint(const SDL_Rect& area) {
    if (keys_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
        return;
    }
    SDL_RenderCopy(renderer_, texture_, &area, &area);
}

}  // namespace window
