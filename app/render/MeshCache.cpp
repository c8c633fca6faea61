/*
 * Carries each mesh's triangles from one frame to the next, so that a mesh with an unchanged key
 * is copied and not built again. A frame starts with beginFrame(), goes through the meshes with
 * reuse() or keep(), and ends with dropUnseen(). An entry's `first` and `count` point into the
 * triangles of the frame it was last seen in.
 */
#include "app/render/MeshCache.h"

#include "app/render/DrawList.h"
#include "app/render/KeyHasher.h"

#include <algorithm>
#include <utility>

namespace window {

void MeshCache::beginFrame(std::vector<WorldTriangle>& triangles, std::vector<float>& depths) {
    ++frame_;
    std::swap(triangles, lastTriangles_);
    std::swap(depths, lastDepths_);
    triangles.clear();
    depths.clear();
}

bool MeshCache::reuse(Entry& entry, uint64_t key, std::vector<WorldTriangle>& triangles, std::vector<float>& depths) {
    if (!fromLastFrame(entry) || entry.key != key) return false;
    const auto first = static_cast<uint32_t>(triangles.size());
    triangles.insert(triangles.end(), lastTriangles_.begin() + entry.first,
                     lastTriangles_.begin() + entry.first + entry.count);
    depths.insert(depths.end(), lastDepths_.begin() + entry.first, lastDepths_.begin() + entry.first + entry.count);
    for (size_t k = first; k < triangles.size(); ++k) triangles[k].boxed = false;  // as they were
    // The range moves to this frame's vector: 4 triangles from place 10, appended after 25 others,
    // now start at 25.
    entry.first = first;
    entry.frame = frame_;
    return true;
}

void MeshCache::keep(Entry& entry, uint64_t key, std::vector<WorldTriangle>& triangles, uint32_t first) {
    // Everything from `first` to the end is taken as this mesh's, so call this before another mesh
    // appends. Counting from `first` keeps the keys independent of the meshes ahead.
    for (size_t k = first; k < triangles.size(); ++k) triangles[k].key = triangleKey(key, k - first);
    entry.key = key;
    entry.first = first;
    entry.count = static_cast<uint32_t>(triangles.size()) - first;
    entry.frame = frame_;
}

uint64_t MeshCache::triangleKey(uint64_t meshKey, size_t index) {
    KeyHasher h;
    h.add(meshKey);
    h.add(uint64_t{index});
    return h.value() | 1;  // never 0, which leaves the key to the list
}

void MeshCache::giveBox(Entry& entry, const std::vector<SDL_FPoint>& corners, DrawList& list) const {
    // `corners` must hold at least one point.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const SDL_FPoint& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    entry.box[0] = x0, entry.box[1] = y0, entry.box[2] = x1, entry.box[3] = y1;
    list.changedBox(x0, y0, x1, y1);
}

// Call this before reuse(), keep() or giveBox(): the first two stamp the entry with this frame,
// which makes this do nothing, and the last overwrites the box.
void MeshCache::giveOldBox(const Entry& entry, DrawList& list) const {
    // Last frame's boxed triangles of the mesh were left to this box.
    if (entry.boxed && fromLastFrame(entry)) list.changedBox(entry.box[0], entry.box[1], entry.box[2], entry.box[3]);
}

void MeshCache::dropUnseen(DrawList& list) {
    std::erase_if(entries_, [&](const auto& e) {
        if (e.second.frame == frame_) return false;
        giveOldBox(e.second, list);
        return true;
    });
}

}  // namespace window
