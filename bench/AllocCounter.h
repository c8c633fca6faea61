#pragma once
// Counts heap allocations by replacing the global operator new and GMP's memory
// functions (every big number's limbs come from malloc through them, past
// operator new). Include it in exactly one file of a program; other files of
// the same program that read the count define ALLOC_COUNTER_READ_ONLY before
// including it.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gmp.h>

#include "game/data/LimbPool.h"

inline std::atomic<long long> g_allocations{0};
inline std::atomic<long long> g_gmpAllocations{0};

// Every heap call counted: operator new and GMP's allocations and reallocations.
inline long long allocationCount() {
    return g_allocations.load(std::memory_order_relaxed) + g_gmpAllocations.load(std::memory_order_relaxed);
}
// GMP's share of allocationCount().
inline long long gmpAllocationCount() { return g_gmpAllocations.load(std::memory_order_relaxed); }

#ifndef ALLOC_COUNTER_READ_ONLY
// Out of line, so that the compiler does not pair an inlined free with a
// new-expression and warn about a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace alloc_counter {

// GMP's own defaults are malloc, realloc and free, so blocks it took before
// these were installed are still freed rightly.
inline void* gmpAllocate(std::size_t size) {
    g_gmpAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();  // as GMP does when its allocation fails
}
inline void* gmpReallocate(void* p, std::size_t, std::size_t size) {
    g_gmpAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* q = std::realloc(p, size ? size : 1)) return q;
    std::abort();
}
inline void gmpFree(void* p, std::size_t) { std::free(p); }

// The game has GMP take its blocks from the pool (before any static of this
// file is made), whose heap calls are operator new's, counted above. Without
// the pool GMP calls malloc itself, and every call is counted here.
inline const bool installed = [] {
    if (LimbPool::installed()) return false;
    mp_set_memory_functions(&gmpAllocate, &gmpReallocate, &gmpFree);
    return true;
}();

}  // namespace alloc_counter
#endif
