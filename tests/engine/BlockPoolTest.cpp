#define ALLOC_COUNTER_READ_ONLY
#include "bench/AllocCounter.h"
#include "engine/memory/BlockPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

using eng::BlockPool;

namespace {

// A freed block comes back only for a size of its own class, whole and writable.
TEST(BlockPoolTest, AFreedBlockServesTheNextOfALikeSizeOnly) {
    struct Case {
        std::size_t first, next;
        bool reused;
    };
    const Case cases[] = {
        {40, 64, true},      // one class: 33 to 64 bytes
        {64, 65, false},     // the next class up
        {100, 70, false},    // nor one class down
        {1024, 1000, true},  // the largest class
        {4096, 4096, false}, // beyond the classes: the heap's own business
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.next);
        void* a = BlockPool::allocate(c.first);
        std::memset(a, 0xab, c.first);
        BlockPool::release(a, c.first);
        void* b = BlockPool::allocate(c.next);
        std::memset(b, 0xcd, c.next);
        if (c.first > 1024) {
            // The heap may or may not hand the same address back.
        } else if (c.reused) {
            EXPECT_EQ(a, b);
        } else {
            EXPECT_NE(a, b);
        }
        BlockPool::release(b, c.next);
    }
}

// More blocks freed at once than the pool ever kept: keeping them takes no
// memory of its own, and every one of them serves a later request.
TEST(BlockPoolTest, KeepingManyFreedBlocksTakesNoHeap) {
    constexpr std::size_t kSize = 200;  // a class no other test of this program fills
    constexpr int kBlocks = 500;
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(BlockPool::allocate(kSize));
    std::vector<void*> again(kBlocks);
    const long long before = allocationCount();
    for (void* b : blocks) BlockPool::release(b, kSize);
    for (void*& b : again) b = BlockPool::allocate(kSize);
    EXPECT_EQ(allocationCount() - before, 0);
    std::sort(blocks.begin(), blocks.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, blocks);
    for (void* b : again) BlockPool::release(b, kSize);
}

}  // namespace
