/*
 * Counts and cuts UTF-8 text by its non-continuation bytes.
 */
#include "engine/ui/Utf8.h"

namespace eng {

size_t Utf8::countChars(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string_view Utf8::firstChars(std::string_view text, size_t chars) {
    size_t i = 0;
    for (size_t seen = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        // Stops at the byte that starts the next character: two characters of "aéb" end at byte 3.
        if (seen++ == chars) break;
    }
    return text.substr(0, i);
}

}  // namespace eng
