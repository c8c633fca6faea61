#pragma once
#include "engine/memory/BlockPool.h"

#include <cstddef>

namespace eng {

class Transform;

// The part of a tween that changes its target: begin() takes the start value
// when the tween starts (after its delay), apply() sets the value for eased
// progress t (0 at the start, 1 at the end; Back and Elastic go past either end).
class TweenPiece {
public:
    virtual ~TweenPiece() = default;
    virtual void begin(Transform& target) = 0;
    virtual void apply(Transform& target, float t) = 0;

    // Pieces come and go with every move: their memory is reused.
    static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::release(p, size); }
};

}  // namespace eng
