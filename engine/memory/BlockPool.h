#pragma once
#include <cstddef>

namespace eng {

// Keeps freed blocks of memory for the next ones of a like size, so that what
// steady play makes and drops every few frames (routine frames, tweens, the
// life flags of objects) stops reaching the heap after warm-up. Blocks are kept
// per thread in size classes of 32 bytes; larger ones go to the heap.
class BlockPool {
public:
    static void* allocate(std::size_t size);
    // `size` is the one given to allocate.
    static void release(void* block, std::size_t size) noexcept;
    // Whether blocks asked for with these two sizes are of one class, so that
    // one serves for the other.
    static bool sameClass(std::size_t a, std::size_t b) noexcept;
};

}  // namespace eng
