#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

// The newest entries of a record that would otherwise grow for the whole
// session (what a stand-in was asked to do, for tests and headless runs to
// read back), oldest first. Its room is taken once, at the first entry; when it
// is full the older half is dropped, so adding never allocates again.
template <class T, std::size_t Capacity>
class RecentList {
    static_assert(Capacity >= 2);

public:
    void push(T item) {
        if (items_.empty()) items_.reserve(Capacity);
        if (items_.size() == Capacity) items_.erase(items_.begin(), items_.begin() + Capacity / 2);
        items_.push_back(std::move(item));
    }
    const std::vector<T>& items() const { return items_; }
    void clear() { items_.clear(); }

private:
    std::vector<T> items_;
};

}  // namespace eng
