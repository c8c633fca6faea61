#pragma once
#include <cassert>
#include <cstddef>
#include <vector>

namespace eng {

// The newest entries, up to a fixed count, oldest first. Once full, a new
// entry takes the oldest one's room, and clear() keeps every room, so a record
// that lives for the whole session reuses its storage (texts and lists inside
// an entry included) instead of allocating anew.
template <class T>
class KeptRing {
public:
    explicit KeptRing(std::size_t capacity) : capacity_(capacity) { assert(capacity > 0); }

    // The room for the next entry, now the newest; it still holds whatever its
    // last use left there.
    T& push() {
        if (count_ < slots_.size()) return slots_[(start_ + count_++) % slots_.size()];
        if (slots_.size() < capacity_) {  // start_ is 0 until the ring is full
            ++count_;
            return slots_.emplace_back();
        }
        T& oldest = slots_[start_];
        start_ = (start_ + 1) % slots_.size();
        return oldest;
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const T& operator[](std::size_t i) const { return slots_[(start_ + i) % slots_.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[count_ - 1]; }

    // Forgets the entries, keeping their rooms for the next ones.
    void clear() {
        start_ = 0;
        count_ = 0;
    }

private:
    std::size_t capacity_;
    std::size_t start_ = 0;  // the oldest entry
    std::size_t count_ = 0;
    std::vector<T> slots_;
};

}  // namespace eng
