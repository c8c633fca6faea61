#pragma once
#include <cstddef>
#include <string_view>

namespace eng {

// Counting and cutting UTF-8 text by characters (code points), never inside a
// byte sequence. Stray continuation bytes count with the character before them.
class Utf8 {
public:
    static size_t countChars(std::string_view text);
    // The first `chars` characters of `text` (all of it when shorter).
    static std::string_view firstChars(std::string_view text, size_t chars);
    static bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
};

}  // namespace eng
