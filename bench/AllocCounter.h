#pragma once
// Counts heap allocations by replacing the global operator new. Include it in
// exactly one file of a program; other files of the same program that read the
// count define ALLOC_COUNTER_READ_ONLY before including it.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_allocations{0};

inline long long allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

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
#endif
