#include "app/render/StillLayer.h"

#include "app/render/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace window {
namespace {

// The 32-bit pixels of `r` from one set of rows to another of the same size.
void copyPixels(void* to, int toPitch, const void* from, int fromPitch, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(static_cast<char*>(to) + static_cast<ptrdiff_t>(y) * toPitch + r.x * 4,
                    static_cast<const char*>(from) + static_cast<ptrdiff_t>(y) * fromPitch + r.x * 4,
                    static_cast<size_t>(r.w) * 4);
}

}  // namespace

bool StillLayer::holds(const DrawList& now) const {
    if (keys_.empty() || keys_.size() > now.ops().size() || width_ != now.outputWidth() ||
        height_ != now.outputHeight())
        return false;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (now.ops()[i].key != keys_[i]) return false;
    return true;
}

size_t StillLayer::prepare(DrawList& now, const DrawList& last, SDL_Surface* output) {
    paintedWhole_ = false;
    if (rest_ > 0) --rest_;
    size_t shared = 0;
    const size_t most = std::min(now.ops().size(), last.ops().size());
    while (shared < most && now.ops()[shared].key == last.ops()[shared].key) ++shared;
    // A frame that shares next to nothing (the camera moved, the back changed) starts afresh.
    if (shared < kMinOps)
        frames_ = 0;
    else
        shared_[frames_++ % shared_.size()] = shared;
    const bool fits = output && output->format->BytesPerPixel == 4 && output->w == now.outputWidth() &&
                      output->h == now.outputHeight();
    if (!fits) {
        keys_.clear();
        return 0;
    }
    if (holds(now)) return keys_.size();
    keys_.clear();
    if (rest_ > 0) return 0;
    // What has stood through the last kRestFrames frames, or all of them since the last fresh start.
    const size_t seen = std::min(frames_, shared_.size());
    if (seen == 0) return 0;
    const size_t stood = *std::min_element(shared_.begin(), shared_.begin() + static_cast<long>(seen));
    if (stood < kMinOps) return 0;
    build(now, stood, output);
    return stood;
}

void StillLayer::build(DrawList& now, size_t count, SDL_Surface* output) {
    width_ = now.outputWidth();
    height_ = now.outputHeight();
    pixels_.resize(static_cast<size_t>(width_) * height_);
    const SDL_Rect whole{0, 0, width_, height_};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    now.play(renderer_, whole, 0, count, output);
    SDL_RenderFlush(renderer_);
    copyPixels(pixels_.data(), width_ * 4, output->pixels, output->pitch, whole);
    paintedWhole_ = true;
    keys_.resize(count);
    for (size_t i = 0; i < count; ++i) keys_[i] = now.ops()[i].key;
    rest_ = kRestFrames;
    ++builds_;
}

void StillLayer::paint(const SDL_Rect& area, SDL_Surface* output) {
    if (keys_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &area);
        return;
    }
    // What SDL still holds of the areas before is drawn first: these pixels go straight in.
    SDL_RenderFlush(renderer_);
    SDL_Rect r;
    const SDL_Rect whole{0, 0, width_, height_};
    if (!SDL_IntersectRect(&area, &whole, &r)) return;
    copyPixels(output->pixels, output->pitch, pixels_.data(), width_ * 4, r);
}

}  // namespace window
