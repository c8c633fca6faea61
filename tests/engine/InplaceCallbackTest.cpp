#define ALLOC_COUNTER_READ_ONLY
#include "bench/AllocCounter.h"
#include "engine/util/InplaceCallback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using eng::InplaceCallback;

namespace {

// Small callables stay in place whatever they capture, large ones live on the
// heap; either way moving keeps one live copy, running sees its captures, and
// the captures are released exactly once, with the last holder.
TEST(InplaceCallbackTest, KeepsItsCallableWholeThroughMovesAndReleasesItOnce) {
    auto token = std::make_shared<int>(0);
    std::function<void(int)> add = [token](int n) { *token += n; };
    std::array<char, 200> big{};
    std::vector<InplaceCallback> queue;
    queue.reserve(8);

    auto small = [token, add] { add(1); };  // a shared pointer and a std::function: kept in place
    auto heavy = [token, big] { *token += 10 + big[0]; };  // too large: on the heap

    const long long before = allocationCount();
    queue.emplace_back(std::move(small));
    InplaceCallback moved = std::move(queue.back());
    queue.back() = std::move(moved);
    const long long inPlace = allocationCount() - before;
    queue.emplace_back(std::move(heavy));
    const long long large = allocationCount() - before - inPlace;

    EXPECT_EQ(inPlace, 0);
    EXPECT_EQ(large, 1);
    EXPECT_FALSE(moved);
    const long long holders = token.use_count();
    for (auto& task : queue) task();
    EXPECT_EQ(*token, 11);
    std::vector<InplaceCallback> swapped;
    swapped.swap(queue);
    for (auto& task : swapped) task();
    EXPECT_EQ(*token, 22);
    EXPECT_EQ(token.use_count(), holders);
    swapped.clear();
    EXPECT_EQ(token.use_count(), 2);  // `token` and the lambda kept in `add`
}

}  // namespace
