#pragma once
#include "engine/memory/BlockPool.h"

#include <cstddef>
#include <vector>

namespace eng {

// A standard allocator drawing on BlockPool, for the small shared blocks that
// come and go with objects (std::allocate_shared, BlockVector).
template <class T>
struct BlockAllocator {
    using value_type = T;

    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}  // NOLINT: rebinding is implicit

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockPool::release(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

// A small list made and dropped with what owns it (a tween's points), kept on
// BlockPool so that steady play does not reach the heap for it.
template <class T>
using BlockVector = std::vector<T, BlockAllocator<T>>;

}  // namespace eng
