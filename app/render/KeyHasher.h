#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace window {

// A 64-bit key of everything that decides a drawing's pixels, taken eight
// bytes at a time: the window keys thousands of triangles a frame.
class KeyHasher {
public:
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; size >= 8; p += 8, size -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            word(w);
        }
        if (size > 0) {
            uint64_t w = 0;
            std::memcpy(&w, p, size);
            word(w ^ (uint64_t{size} << 56));
        }
    }
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&value, sizeof value);
    }
    uint64_t value() const { return finish(h_); }

    // A key of eight words after `seed`, for keys made by the thousand: four chains
    // run side by side and are joined in pairs, so that a key waits on few multiplies.
    // The last mix is a bijection, kept light: it only spreads the key's low bits.
    static uint64_t ofEightWords(uint64_t seed, const uint64_t* w) {
        uint64_t a = step(seed, w[0]), b = step(seed ^ 0x632be59bd9b4e019ull, w[1]);
        uint64_t c = step(seed ^ 0x8cb92ba72f3d8dd7ull, w[2]), d = step(seed ^ 0xae3b0e7a49c3d5f1ull, w[3]);
        a = step(a, w[4]), b = step(b, w[5]), c = step(c, w[6]), d = step(d, w[7]);
        const uint64_t h = step(step(a, b), step(c, d));
        return h ^ (h >> 32);
    }

private:
    static uint64_t step(uint64_t h, uint64_t w) {
        h ^= w * 0x9e3779b97f4a7c15ull;
        return ((h << 29) | (h >> 35)) * 0xc2b2ae3d27d4eb4full;
    }
    static uint64_t finish(uint64_t h) {
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
        return h ^ (h >> 31);
    }
    void word(uint64_t w) { h_ = step(h_, w); }

    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace window
