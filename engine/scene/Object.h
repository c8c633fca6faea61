#pragma once
#include "engine/memory/BlockAllocator.h"

#include <cstddef>
#include <memory>

namespace eng {

// Base of scene objects and components: carries a life flag so that a Weak
// reference can tell when the object has really been freed.
class Object {
public:
    Object() : life_(newLife()) {}
    Object(const Object&) : life_(newLife()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *life_ = false; }

    const std::shared_ptr<bool>& life() const { return life_; }

    // Objects, components and tweens come and go with play (a new opponent's
    // controller, every move): their memory is reused.
    static void* operator new(std::size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { BlockPool::release(p, size); }

private:
    static std::shared_ptr<bool> newLife() { return std::allocate_shared<bool>(BlockAllocator<bool>{}, true); }

    std::shared_ptr<bool> life_;
};

// A reference that turns null once its object has been freed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}  // NOLINT: implicit by design

    T* get() const { return life_ && *life_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace eng
