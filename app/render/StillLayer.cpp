#include "app/render/StillLayer.h"

#include "app/render/DrawList.h"

#include <SDL.h>

#include <algorithm>

namespace window {

StillLayer::~StillLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool StillLayer::holds(const DrawList& now) const {
    if (keys_.empty() || keys_.size() > now.ops().size() || width_ != now.outputWidth() ||
        height_ != now.outputHeight())
        return false;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (now.ops()[i].key != keys_[i]) return false;
    return true;
}

size_t StillLayer::prepare(DrawList& now, const DrawList& last) {
    if (rest_ > 0) --rest_;
    size_t shared = 0;
    const size_t most = std::min(now.ops().size(), last.ops().size());
    while (shared < most && now.ops()[shared].key == last.ops()[shared].key) ++shared;
    // A frame that shares next to nothing (the camera moved, the back changed) starts afresh.
    if (shared < kMinOps)
        frames_ = 0;
    else
        shared_[frames_++ % shared_.size()] = shared;
    if (holds(now)) return keys_.size();
    keys_.clear();
    if (rest_ > 0) return 0;
    // What has stood through the last kRestFrames frames, or all of them since the last fresh start.
    const size_t seen = std::min(frames_, shared_.size());
    if (seen == 0) return 0;
    const size_t stood = *std::min_element(shared_.begin(), shared_.begin() + static_cast<long>(seen));
    if (stood < kMinOps || !build(now, stood)) return 0;
    return stood;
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
