#pragma once
#include <SDL_rect.h>

#include <vector>

namespace window {

class DrawList;

// The parts of the output a frame has to repaint, kept as a few rectangles:
// changed bounds are merged into one another while that wastes little, and
// into the closest pair once there are too many.
class DirtyRegion {
public:
    void clear() { areas_.clear(); }
    void add(const SDL_Rect& r);
    // Grows the areas so that each operation of `list` that must be drawn whole
    // lies inside one of them or outside all.
    void coverWhole(const DrawList& list);

    const std::vector<SDL_Rect>& areas() const { return areas_; }
    long pixels() const;

    static constexpr size_t kMaxAreas = 6;
    // Merging two areas costs at most this many pixels drawn for nothing before it is always done.
    static constexpr long kFreeWaste = 64 * 64;

private:
    void mergeFrom(size_t at);
    void mergeClosest();

    std::vector<SDL_Rect> areas_;
};

}  // namespace window
