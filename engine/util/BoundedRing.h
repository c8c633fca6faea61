#pragma once
#include <cassert>
#include <cstddef>
#include <iterator>
#include <vector>

namespace eng {

// The newest entries, up to a fixed count, oldest first: the one way to keep a
// record that would otherwise grow for the whole session. Its room is taken
// once, at the first entry; once full, a new entry takes the oldest one's room,
// and clear() keeps every room, so the record reuses its storage (texts and
// lists inside an entry included) instead of allocating anew.
template <class T>
class BoundedRing {
public:
    explicit BoundedRing(std::size_t capacity) : capacity_(capacity) { assert(capacity > 0); }

    // The room for the next entry, now the newest; it still holds whatever its
    // last use left there.
    T& push() {
        if (slots_.empty()) slots_.reserve(capacity_);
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

    // Oldest to newest, for range-for.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const BoundedRing& ring, std::size_t i) : ring_(&ring), i_(i) {}
        const T& operator*() const { return (*ring_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++i_;
            return was;
        }
        bool operator==(const Iterator& other) const { return i_ == other.i_; }

    private:
        const BoundedRing* ring_ = nullptr;
        std::size_t i_ = 0;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, count_}; }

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
