/*
 * Gives GMP allocation functions that draw on the engine's block pool. GMP passes a block's size
 * back when it resizes or frees it, and the pool takes that size on release.
 */
#include "game/data/LimbPool.h"

#include "engine/memory/BlockPool.h"

#include <algorithm>
#include <cstring>

#include <gmp.h>

namespace {

void* allocate(std::size_t size) { return eng::BlockPool::allocate(size); }

void* reallocate(void* block, std::size_t oldSize, std::size_t newSize) {
    // Both sizes fit the same class of block, so the digits stay where they are.
    if (eng::BlockPool::sameClass(oldSize, newSize)) return block;
    void* moved = eng::BlockPool::allocate(newSize);
    // The smaller size bounds the copy: growing must not read past the old block, shrinking must
    // not write past the new one.
    std::memcpy(moved, block, std::min(oldSize, newSize));
    eng::BlockPool::release(block, oldSize);
    return moved;
}

void release(void* block, std::size_t size) { eng::BlockPool::release(block, size); }

}  // namespace

void LimbPool::install() { mp_set_memory_functions(&allocate, &reallocate, &release); }

bool LimbPool::installed() {
    void* (*a)(std::size_t) = nullptr;
    void* (*r)(void*, std::size_t, std::size_t) = nullptr;
    void (*f)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(&a, &r, &f);
    return a == &allocate && r == &reallocate && f == &release;
}
