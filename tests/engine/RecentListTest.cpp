#define ALLOC_COUNTER_READ_ONLY
#include "bench/AllocCounter.h"
#include "engine/RecentList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A record kept for the whole session stays within its size and keeps the
// newest entries in order, without reaching the heap after its first entry.
TEST(RecentListTest, KeepsTheNewestInOrderWithinItsRoom) {
    eng::RecentList<int, 8> list;
    list.push(0);
    long long allocations = 0;
    auto push = [&](int from, int to) {
        const long long start = allocationCount();
        for (int i = from; i < to; ++i) list.push(i);
        allocations += allocationCount() - start;
    };
    push(1, 8);
    EXPECT_EQ(list.items(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    push(8, 9);
    EXPECT_EQ(list.items(), (std::vector<int>{4, 5, 6, 7, 8}));
    push(9, 100);
    EXPECT_EQ(allocations, 0);
    EXPECT_LE(list.items().size(), 8u);
    EXPECT_EQ(list.items().back(), 99);
    for (size_t i = 1; i < list.items().size(); ++i) EXPECT_EQ(list.items()[i], list.items()[i - 1] + 1);
}

}  // namespace
