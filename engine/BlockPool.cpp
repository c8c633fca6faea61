/*
 * Recycles small blocks through per-thread free lists, one for each 32-byte step, so reuse takes
 * no lock. Zero sizes and sizes over 1 KiB go straight to the global heap. A block must be
 * released with a size of the class it was allocated in, as nothing records it.
 */
#include "engine/BlockPool.h"

#include <array>
#include <new>
#include <vector>

namespace eng {
namespace {

constexpr std::size_t kStep = 32;
constexpr std::size_t kClasses = 32;  // up to 1 KiB a block

// Kept outside FreeLists because a plain bool can still be read after t_free is destroyed.
thread_local bool t_closed = false;

struct FreeLists {
    std::array<std::vector<void*>, kClasses> lists;
    ~FreeLists() {
        t_closed = true;  // blocks released after this (by static objects) go straight back
        for (auto& list : lists)
            for (void* p : list) ::operator delete(p);
    }
};

thread_local FreeLists t_free;

// Rounds up: 1 to 32 bytes give class 1, 33 gives 2, 1024 gives 32, and 1025 gives 33, past the
// last list.
std::size_t sizeClass(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c == 0 || c > kClasses || t_closed) return ::operator new(c * kStep);
    auto& list = t_free.lists[c - 1];
    if (list.empty()) return ::operator new(c * kStep);
    void* p = list.back();
    list.pop_back();
    return p;
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    const std::size_t c = sizeClass(size);
    if (c == 0 || c > kClasses || t_closed) {
        ::operator delete(block);
        return;
    }
    // Growing the list can throw, which must not leave a noexcept function; the block is then
    // freed instead.
    try {
        t_free.lists[c - 1].push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);
    }
}

}  // namespace eng
