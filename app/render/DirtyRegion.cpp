#include "app/render/DirtyRegion.h"

#include <algorithm>
#include <climits>

namespace window {
namespace {

long area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

long shared(const SDL_Rect& a, const SDL_Rect& b) {
    const long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The pixels a merge would repaint that neither area asked for. Two areas that overlap are
// not free to merge: a fighter's arm reaching out of its body would take the corner between.
long waste(const SDL_Rect& a, const SDL_Rect& b) { return area(unite(a, b)) - area(a) - area(b) + shared(a, b); }

}  // namespace

void DirtyRegion::addNew(const SDL_Rect& r) {
    for (const SDL_Rect& a : areas_)
        if (inside(r, a)) {
            used(a);
            return;
        }
    areas_.push_back(r);
    used(areas_[mergeFrom(areas_.size() - 1)]);
    while (areas_.size() > kMaxAreas) mergeClosest();
}

void DirtyRegion::used(const SDL_Rect& area) {
    if (inside(recent_[0], area)) {
        recent_[0] = area;
        return;
    }
    recent_[1] = recent_[0];
    recent_[0] = area;
}

// Merges the area at `at` with every other it overlaps or sits close to, again until none does.
size_t DirtyRegion::mergeFrom(size_t at) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < areas_.size(); ++i) {
            if (i == at || waste(areas_[i], areas_[at]) > kFreeWaste) continue;
            areas_[at] = unite(areas_[at], areas_[i]);
            areas_.erase(areas_.begin() + static_cast<long>(i));
            if (i < at) --at;
            merged = true;
            break;
        }
    }
    return at;
}

void DirtyRegion::mergeClosest() {
    size_t bi = 0, bj = 1;
    long best = LONG_MAX;
    for (size_t i = 0; i < areas_.size(); ++i)
        for (size_t j = i + 1; j < areas_.size(); ++j)
            if (long w = waste(areas_[i], areas_[j]); w < best) best = w, bi = i, bj = j;
    areas_[bi] = unite(areas_[bi], areas_[bj]);
    areas_.erase(areas_.begin() + static_cast<long>(bj));
    mergeFrom(bi);
}

bool DirtyRegion::growOver(const SDL_Rect& bounds) {
    if (bounds.w <= 0 || bounds.h <= 0) return false;
    for (size_t i = 0; i < areas_.size(); ++i) {
        if (!overlap(bounds, areas_[i]) || inside(bounds, areas_[i])) continue;
        areas_[i] = unite(areas_[i], bounds);
        mergeFrom(i);
        return true;
    }
    return false;
}

long DirtyRegion::pixels() const {
    long n = 0;
    for (const SDL_Rect& a : areas_) n += area(a);
    return n;
}

}  // namespace window
