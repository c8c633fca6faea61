#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Utf8;

TEST(Utf8Test, CutsAndCountsByCharactersNeverInsideASequence) {
    struct Case {
        std::string text;
        size_t chars;
        std::string first;
        size_t count;
    };
    const std::vector<Case> cases = {
        {"", 3, "", 0},
        {"abc", 0, "", 3},
        {"abc", 5, "abc", 3},
        {"\u00e9\u6f22\U0001F600x", 3, "\u00e9\u6f22\U0001F600", 4},  // two, three and four bytes
        {"\U0001F600\U0001F600", 1, "\U0001F600", 2},
        // A sequence cut short at the end, and stray continuation bytes, go with the character before.
        {"ab\xF0\x9F", 3, "ab\xF0\x9F", 3},
        {"\x80\x80z", 1, "\x80\x80z", 1},
        {"a\x80\x80z", 1, "a\x80\x80", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " " + std::to_string(c.chars));
        EXPECT_EQ(Utf8::firstChars(c.text, c.chars), c.first);
        EXPECT_EQ(Utf8::countChars(c.text), c.count);
    }
}
