#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one seeded generator. Same seed, same sequence, on every platform:
// the mapping from raw bits to ranges is our own, not the library's.
class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed), seed_(seed) {}

    void reseed(uint32_t seed) { gen_.seed(seed); seed_ = seed; }
    uint32_t seed() const { return seed_; }

    // [lo, hi); lo when hi <= lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
        return static_cast<int>(lo + static_cast<int64_t>(next() % span));
    }
    // [lo, hi], both ends included.
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // [0, 1], both ends included.
    float value() { return static_cast<float>(next() >> 8) / 16777215.0f; }
    uint32_t next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
    uint32_t seed_;
};

}  // namespace eng
