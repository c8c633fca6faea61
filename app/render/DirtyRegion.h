#pragma once
#include <SDL_rect.h>

#include <vector>

namespace window {

// The parts of the output a frame has to repaint, kept as a few rectangles:
// changed bounds are merged into one another while that wastes little, and
// into the closest pair once there are too many.
class DirtyRegion {
public:
    void clear() {
        areas_.clear();
        recent_[0] = recent_[1] = SDL_Rect{};
    }
    // Thousands a frame, most inside one of the last two areas added to (a fighter's each).
    void add(const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0 && !inside(r, recent_[0]) && !inside(r, recent_[1])) addNew(r);
    }
    // Grows the first area that `bounds` straddles to take it whole; false when
    // it lies inside one area or outside all already.
    bool growOver(const SDL_Rect& bounds);

    const std::vector<SDL_Rect>& areas() const { return areas_; }
    long pixels() const;

    static constexpr size_t kMaxAreas = 6;
    // Merging two areas costs at most this many pixels drawn for nothing before it is always done.
    static constexpr long kFreeWaste = 64 * 64;

    static bool inside(const SDL_Rect& inner, const SDL_Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }

private:
    void addNew(const SDL_Rect& r);
    void used(const SDL_Rect& area);
    size_t mergeFrom(size_t at);
    void mergeClosest();

    std::vector<SDL_Rect> areas_;
    // Each lies inside one of the areas (they only grow until cleared): what falls in it adds nothing.
    SDL_Rect recent_[2]{};
};

}  // namespace window
