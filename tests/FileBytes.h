#pragma once
// The first bytes of the picture and sound files the loaders read, made in
// the tests: enough for a size or a format to be read.
#include <cstdint>
#include <string>

namespace filebytes {

inline void put32(std::string& b, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        int shift = bigEndian ? (3 - i) * 8 : i * 8;
        b += static_cast<char>((v >> shift) & 0xff);
    }
}

inline void put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}

// The start of a PNG: signature and the IHDR chunk (its crc is not checked).
inline std::string png(uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    put32(b, 13, true);
    b += "IHDR";
    put32(b, w, true);
    put32(b, h, true);
    b += std::string("\x08\x06\x00\x00\x00", 5);
    put32(b, 0, true);
    return b;
}

}  // namespace filebytes
