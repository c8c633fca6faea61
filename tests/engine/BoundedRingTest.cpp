#define ALLOC_COUNTER_READ_ONLY
#include "bench/AllocCounter.h"
#include "engine/util/BoundedRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> entries(const eng::BoundedRing<int>& ring) { return {ring.begin(), ring.end()}; }

// A record kept for the whole session stays within its size and keeps the
// newest entries in order, without reaching the heap after its first entry,
// through a clear too.
TEST(BoundedRingTest, KeepsTheNewestInOrderWithinItsRoom) {
    eng::BoundedRing<int> ring(8);
    ring.push() = 0;
    long long allocations = 0;
    auto push = [&](int from, int to) {
        const long long start = allocationCount();
        for (int i = from; i < to; ++i) ring.push() = i;
        allocations += allocationCount() - start;
    };
    push(1, 8);
    EXPECT_EQ(entries(ring), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    push(8, 9);
    EXPECT_EQ(entries(ring), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    push(9, 100);
    EXPECT_EQ(entries(ring), (std::vector<int>{92, 93, 94, 95, 96, 97, 98, 99}));
    ring.clear();
    EXPECT_TRUE(ring.empty());
    push(100, 103);
    EXPECT_EQ(entries(ring), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(allocations, 0);
}

}  // namespace
