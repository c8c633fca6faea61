#include "app/render/KeyIndex.h"

namespace window {
namespace {

// Places passed over on the way to one at or after the place asked from: a key
// that many operations share is taken as not found, which only repaints more.
constexpr int kMaxPassed = 8;

}  // namespace

void KeyIndex::index() {
    const size_t count = keys_.size();
    // At most half full.
    int bits = 10;
    while ((size_t{1} << bits) < 2 * count) ++bits;
    shift_ = 64 - bits;
    slots_.assign(size_t{1} << bits, 0);
    next_.resize(count);
    const size_t mask = slots_.size() - 1;
    // From the back, so that each key's slot ends at its first place, its next_ chain going forward.
    for (size_t i = count; i-- > 0;) {
        const uint64_t key = keys_[i];
        next_[i] = UINT32_MAX;
        for (size_t s = home(key);; s = (s + 1) & mask) {
            const uint64_t held = slots_[s];
            if (held == 0) {
                slots_[s] = slot(i, key);
                break;
            }
            const size_t place = static_cast<size_t>(held >> 32) - 1;
            if ((held & 0xffffffffu) == (key & 0xffffffffu) && keys_[place] == key) {
                next_[i] = static_cast<uint32_t>(place);
                slots_[s] = slot(i, key);
                break;
            }
        }
    }
    built_ = true;
}

size_t KeyIndex::find(uint64_t key, size_t from) const {
    if (slots_.empty()) return kNone;
    const size_t mask = slots_.size() - 1;
    for (size_t s = home(key);; s = (s + 1) & mask) {
        const uint64_t held = slots_[s];
        if (held == 0) return kNone;
        size_t place = static_cast<size_t>(held >> 32) - 1;
        if ((held & 0xffffffffu) != (key & 0xffffffffu) || keys_[place] != key) continue;
        for (int passed = 0; place < from; ++passed) {
            if (passed == kMaxPassed || next_[place] == UINT32_MAX) return kNone;
            place = next_[place];
        }
        return place;
    }
}

}  // namespace window
