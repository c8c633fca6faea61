/*
 * Measures a WAV sound and trims its header sizes, working straight on the bytes in memory. Both
 * public methods first ask isWave, then walk the chunks with a visitor: length reads them,
 * boundSizes rewrites sizes in place. No state is kept between calls.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace eng {
namespace {

uint32_t readLE32(const std::string& b, size_t at) {
    // Through unsigned char, or a byte of 0x80 and up would sign-extend and spoil the higher bits.
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

void writeLE32(std::string& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

bool isWave(const std::string& b) {
    return b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0;
}

// Calls `visit(id, at)` for each chunk header (at: where its size is) until it returns false.
template <class Visit>
void chunks(const std::string& b, Visit visit) {
    for (size_t at = 12; at + 8 <= b.size();) {
        size_t size = readLE32(b, at + 4);
        if (!visit(std::string_view(b.data() + at, 4), at + 4)) return;
        // A chunk of odd size is followed by a pad byte: size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
}

}  // namespace

std::optional<float> WavFile::length(const std::string& b) {
    if (!isWave(b)) return std::nullopt;
    uint32_t byteRate = 0;
    std::optional<float> seconds;
    chunks(b, [&](std::string_view id, size_t sizeAt) {
        size_t size = readLE32(b, sizeAt), body = sizeAt + 4;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) byteRate = readLE32(b, body + 8);
        if (id != "data") return true;
        if (byteRate == 0) return false;
        // Streaming writers leave the size unset; the file's end bounds it.
        size_t bytes = std::min(size, b.size() - body);
        // 352800 bytes at 176400 bytes a second give 2 seconds.
        seconds = static_cast<float>(static_cast<double>(bytes) / byteRate);
        return false;
    });
    return seconds;
}

void WavFile::boundSizes(std::string& b) {
    if (!isWave(b)) return;
    // The RIFF size counts what follows the first 8 bytes.
    writeLE32(b, 4, static_cast<uint32_t>(std::min<size_t>(readLE32(b, 4), b.size() - 8)));
    chunks(b, [&](std::string_view, size_t sizeAt) {
        size_t room = b.size() - (sizeAt + 4);
        if (readLE32(b, sizeAt) > room) writeLE32(b, sizeAt, static_cast<uint32_t>(room));
        return true;
    });
}

}  // namespace eng
