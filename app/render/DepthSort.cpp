#include "app/render/DepthSort.h"

#include <cstring>
#include <utility>

namespace window {
namespace {

// A depth as 32 bits that sort the far ones first: the float's own order, turned around
// (its sign bit makes the negative ones count down), with -0 taken as 0.
uint64_t farFirstKey(float depth) {
    if (depth == 0) depth = 0;
    uint32_t bits;
    std::memcpy(&bits, &depth, sizeof bits);
    bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return ~bits;
}

// Sorts by the upper 32 bits, keeping the order of equal ones: three stable passes of 11 bits.
void radixSort(std::vector<uint64_t>& v, std::vector<uint64_t>& scratch) {
    constexpr int kBits = 11;
    constexpr size_t kBuckets = size_t{1} << kBits;
    scratch.resize(v.size());
    for (int shift = 32; shift < 64; shift += kBits) {
        size_t start[kBuckets] = {};
        for (uint64_t x : v) ++start[(x >> shift) & (kBuckets - 1)];
        size_t at = 0;
        for (size_t& s : start) at += std::exchange(s, at);
        for (uint64_t x : v) scratch[start[(x >> shift) & (kBuckets - 1)]++] = x;
        v.swap(scratch);
    }
}

}  // namespace

void DepthSort::sort(const std::vector<float>& depths) {
    order_.clear();
    for (size_t i = 0; i < depths.size(); ++i) order_.push_back(farFirstKey(depths[i]) << 32 | i);
    radixSort(order_, scratch_);
}

}  // namespace window
