#include "engine/memory/BlockPool.h"

#include <array>
#include <new>

namespace eng {
namespace {

constexpr std::size_t kStep = 32;
constexpr std::size_t kClasses = 32;  // up to 1 KiB a block

thread_local bool t_closed = false;

// A free block holds the link to the next free one of its class, so keeping
// a block never needs memory of its own.
struct FreeBlock {
    FreeBlock* next;
};

struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    ~FreeLists() {
        t_closed = true;  // blocks released after this (by static objects) go straight back
        for (FreeBlock* head : heads)
            while (head) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

thread_local FreeLists t_free;

std::size_t sizeClass(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (c == 0 || c > kClasses || t_closed) return ::operator new(c * kStep);
    FreeBlock*& head = t_free.heads[c - 1];
    if (!head) return ::operator new(c * kStep);
    FreeBlock* p = head;
    head = p->next;
    return p;
}

void BlockPool::release(void* block, std::size_t size) noexcept {
    const std::size_t c = sizeClass(size);
    if (c == 0 || c > kClasses || t_closed) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = t_free.heads[c - 1];
    head = new (block) FreeBlock{head};
}

bool BlockPool::sameClass(std::size_t a, std::size_t b) noexcept {
    const std::size_t c = sizeClass(a);
    return c == sizeClass(b) && c >= 1 && c <= kClasses;
}

}  // namespace eng
