#define ALLOC_COUNTER_READ_ONLY
#include "bench/AllocCounter.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using eng::Log;

namespace {

constexpr int kKept = 10000;

std::vector<std::string> texts(const std::vector<eng::LogLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.text);
    return out;
}

std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back("line " + std::to_string(i));
    return out;
}

// Whatever has been written and taken before, a take returns what came since,
// oldest first, and at most the newest 10,000.
TEST(LogTest, ATakeReturnsTheNewestLinesSinceTheLastInOrder) {
    struct Case {
        int before;  // lines written and taken first
        int lines;
    };
    const Case cases[] = {{0, 3}, {5, 3}, {0, kKept + 7}, {kKept + 7, 5}, {kKept - 2, kKept + 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " then " << c.lines);
        Log::clear();
        for (int i = 0; i < c.before; ++i) Log::info("old");
        Log::take();
        for (int i = 0; i < c.lines; ++i) Log::info("line " + std::to_string(i));
        const int kept = std::min(c.lines, kKept);
        EXPECT_EQ(texts(Log::take()), numbered(c.lines - kept, c.lines));
        EXPECT_TRUE(Log::take().empty());
    }
}

// Lines no longer than the room a kept line had cost no heap: once the log is
// full, and after a take, formatted lines included.
TEST(LogTest, ALineInRoomKeptBeforeAllocatesNothing) {
    Log::clear();
    const std::string room(64, '.');
    for (int i = 0; i < kKept; ++i) Log::info(room);
    const long long full = allocationCount();
    Log::info("ads: level end 12 success=true, past the small-string room");
    Log::infof("ads: level start {}", 13);
    Log::errorf("stage {} failed: {}", 14, "a text past the small-string room");
    EXPECT_EQ(allocationCount() - full, 0);

    const auto lines = Log::take();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kKept));
    EXPECT_EQ(lines.back().text, "stage 14 failed: a text past the small-string room");
    EXPECT_EQ(lines.back().level, eng::LogLevel::Error);
    const long long taken = allocationCount();
    Log::infof("ads: level start {}", 15);
    EXPECT_EQ(allocationCount() - taken, 0);
    EXPECT_EQ(texts(Log::take()), std::vector<std::string>{"ads: level start 15"});
}

}  // namespace
