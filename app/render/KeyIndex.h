#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace window {

// Where each key of a frame's operations stands in its list: an open-addressed
// table of each key's first place, and for each place the next one holding the
// same key. Comparing two frames asks it whether an operation that does not
// match is gone, new or only moved.
class KeyIndex {
public:
    static constexpr size_t kNone = SIZE_MAX;

    // Indexes the `key` of each item, in their order.
    template <class Item>
    void build(const std::vector<Item>& items) {
        keys_.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) keys_[i] = items[i].key;
        index();
    }
    bool built() const { return built_; }
    // The keys changed: build again before the next find.
    void forget() { built_ = false; }
    // The first place at or after `from` that holds `key`; kNone when there is
    // none, or when reaching it passes more than a few earlier places with it.
    size_t find(uint64_t key, size_t from) const;

private:
    void index();
    static uint64_t slot(size_t at, uint64_t key) { return (uint64_t{static_cast<uint32_t>(at) + 1u} << 32) | (key & 0xffffffffu); }
    size_t home(uint64_t key) const { return static_cast<size_t>((key * 0x9e3779b97f4a7c15ull) >> shift_); }

    std::vector<uint64_t> keys_;
    std::vector<uint64_t> slots_;  // the place + 1 in the upper half (0: empty), the key's low half below
    std::vector<uint32_t> next_;   // per place: the next place with its key, or UINT32_MAX
    int shift_ = 64;
    bool built_ = false;
};

}  // namespace window
