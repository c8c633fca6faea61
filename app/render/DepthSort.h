#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace window {

// The painter's order of a frame's triangles: far first, equal depths in the
// order they were queued. A radix sort of each depth's bits, as steady in time
// as the number of triangles.
class DepthSort {
public:
    // Sorts indices 0..depths.size()-1 by their depths.
    void sort(const std::vector<float>& depths);
    size_t size() const { return order_.size(); }
    // The index of the k-th triangle to draw.
    uint32_t operator[](size_t k) const { return static_cast<uint32_t>(order_[k]); }

private:
    std::vector<uint64_t> order_;  // a key of the depth (upper half), the index (lower half)
    std::vector<uint64_t> scratch_;
};

}  // namespace window
