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
    uint64_t value() const {
        uint64_t h = h_;
        h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
        h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
        return h ^ (h >> 31);
    }

private:
    void word(uint64_t w) {
        h_ ^= w * 0x9e3779b97f4a7c15ull;
        h_ = ((h_ << 29) | (h_ >> 35)) * 0xc2b2ae3d27d4eb4full;
    }

    uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace window
