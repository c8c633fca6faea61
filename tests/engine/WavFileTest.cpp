/*
 * Builds small WAV files in memory with true and false chunk sizes, and checks that the length
 * read from them and the sizes corrected in place agree with the bytes really there. The byte
 * helpers write and read little-endian fields, so the expected values do not depend on the host's
 * byte order.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using eng::WavFile;

namespace {

std::string le32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

uint32_t readLe32(const std::string& b, size_t at) {
    uint32_t v = 0;
    // The unsigned cast matters: a byte of 0x80 or more in a signed char would widen with ones and
    // overwrite the bytes already gathered.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// A mono 16-bit sound at 8000 samples a second (16000 bytes a second), `samples` bytes of data,
// its data chunk claiming `claimed` bytes and the RIFF header `riff`.
std::string wave(size_t samples, uint32_t claimed, uint32_t riff) {
    // The explicit length 4 keeps the zero bytes, at which a plain literal would end.
    std::string fmt = "fmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(16000) +
                      std::string("\x02\x00\x10\x00", 4);
    // LIST stands before the format, so a reader must walk the chunks. Headers take 56 bytes, and
    // 3000 bytes of samples last 0.1875 s.
    return "RIFF" + le32(riff) + "WAVE" + "LIST" + le32(4) + "INFO" + fmt + "data" + le32(claimed) +
           std::string(samples, '\x01');
}

TEST(WavFileTest, SizesPastTheEndAreCutToTheFileAndTheLengthStaysTheSame) {
    struct Case {
        const char* label;
        std::string bytes;
    };
    const Case cases[] = {
        {"whole", wave(8000, 8000, 8000 + 56)},
        {"unset by a streaming writer", wave(8000, 0xFFFFFFFF, 0xFFFFFFFF)},
        {"damaged to gigabytes", wave(8000, 0xFF000000, 0x7F000000)},
        {"cut short", wave(3000, 8000, 8000 + 56)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto before = WavFile::length(c.bytes);
        ASSERT_TRUE(before);
        std::string bounded = c.bytes;
        WavFile::boundSizes(bounded);
        EXPECT_EQ(bounded.size(), c.bytes.size());
        EXPECT_LE(readLe32(bounded, 4), bounded.size() - 8);
        // Samples are all 0x01, so the first match is the chunk's id.
        size_t data = bounded.find("data");
        EXPECT_LE(readLe32(bounded, data + 4), bounded.size() - data - 8);
        EXPECT_EQ(WavFile::length(bounded), before);
        EXPECT_FLOAT_EQ(*before, static_cast<float>(bounded.size() - data - 8) / 16000);
    }
}

TEST(WavFileTest, BytesThatAreNoSoundWithAFormatHaveNoLengthAndAreLeftAlone) {
    std::string noFormat = "RIFF" + le32(12) + "WAVE" + "data" + le32(4) + "abcd";
    for (const std::string& bytes : {std::string(), std::string("RIFF"), std::string("GIF89a and more"), noFormat}) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(WavFile::length(bytes));
        std::string same = bytes;
        WavFile::boundSizes(same);
        EXPECT_EQ(same, bytes);
    }
}

}  // namespace
