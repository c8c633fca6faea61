#pragma once
#include "app/render/WorldTriangle.h"

#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {
class MeshRenderer;
}

namespace window {

class DrawList;

// What each mesh gave last frame: its triangles and their depths, taken again
// while the mesh's key (everything that decides them) holds, and the output
// box of those it left to the draw list to compare as a whole.
class MeshCache {
public:
    struct Entry {
        uint64_t key = 0;
        uint32_t first = 0, count = 0;  // in last frame's triangles
        uint64_t frame = 0;             // the frame it was last seen in
        // The output box of its projected corners when it lay wholly inside the view.
        bool boxed = false;
        float box[4] = {};
    };

    // Starts a frame: this frame's triangles and depths become last frame's, and are emptied.
    void beginFrame(std::vector<WorldTriangle>& triangles, std::vector<float>& depths);
    Entry& entry(const eng::MeshRenderer& mesh) { return entries_[&mesh]; }
    // Appends last frame's triangles of the entry if its key holds, and says whether it did.
    bool reuse(Entry& entry, uint64_t key, std::vector<WorldTriangle>& triangles, std::vector<float>& depths);
    // Keeps the triangles from `first` on as the entry's, each keyed by the mesh's key and its place.
    void keep(Entry& entry, uint64_t key, std::vector<WorldTriangle>& triangles, uint32_t first);
    // Gives the list the box of the mesh's projected corners, and keeps it.
    void giveBox(Entry& entry, const std::vector<SDL_FPoint>& corners, DrawList& list) const;
    // Gives the list the box the mesh kept last frame, if it had one.
    void giveOldBox(const Entry& entry, DrawList& list) const;
    // Forgets the meshes not seen this frame; what they drew changed.
    void dropUnseen(DrawList& list);

private:
    bool fromLastFrame(const Entry& entry) const { return entry.frame != 0 && entry.frame + 1 == frame_; }
    static uint64_t triangleKey(uint64_t meshKey, size_t index);

    std::vector<WorldTriangle> lastTriangles_;
    std::vector<float> lastDepths_;
    std::unordered_map<const eng::MeshRenderer*, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace window
