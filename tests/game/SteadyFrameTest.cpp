#include "bench/AllocCounter.h"

#include "tests/support/DuelPlayer.h"

#include "game/core/MgrMsg.h"

#include <gmpxx.h>

#include <gtest/gtest.h>

namespace {

constexpr long long kMaxWarmUp = 200000;
constexpr long long kFrames = 36000;  // ten minutes of play

// What happened while the allocations were counted, so that a quiet stretch of
// play cannot pass for steady play.
struct Seen {
    long long kills = 0;
    long long coinGains = 0;
    long long firstAllocatingFrame = -1;
    long long allocations = 0;
};

Seen play(DuelPlayer& player) {
    Seen seen;
    MgrMsg::KillCounted.add([&seen] { ++seen.kills; });
    MgrMsg::ChangeCoin.add([&seen](const BigInt&, bool add) { seen.coinGains += add ? 1 : 0; });
    const long long before = allocationCount();
    for (long long i = 0; i < kFrames; ++i) {
        const long long start = allocationCount();
        player.frame();
        if (seen.firstAllocatingFrame < 0 && allocationCount() != start) seen.firstAllocatingFrame = player.frames();
    }
    seen.allocations = allocationCount() - before;
    return seen;
}

// After the warm-up (every pool, popup and button through its first use, the
// analytics history and the log as full as a long session leaves them), a
// frame of the running duel calls neither operator new nor malloc (GMP's
// digits of every amount counted too): hits, kills, coins, popups that
// open and are closed through their buttons, and a lost boss fought again.
TEST(SteadyFrame, PlayAfterTheWarmUpAllocatesNothing) {
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tapping" : "idle");
        DuelPlayer player(SLAP_CONTENT_DIR, tap);
        ASSERT_TRUE(player.warmUp(kMaxWarmUp)) << "after " << player.frames() << " frames";
        player.fillHistories();
        const Seen seen = play(player);
        EXPECT_EQ(seen.allocations, 0) << "the first in frame " << seen.firstAllocatingFrame;
        EXPECT_GE(seen.kills, 3);
        EXPECT_GE(seen.coinGains, 3);
        EXPECT_GE(player.popupsClosed(), 2);
        EXPECT_GE(player.bossesEntered(), 2);
    }
}

// The count above sees GMP: a number too long for the block pool's classes
// reaches the heap, and is counted.
TEST(SteadyFrame, BigNumbersReachingTheHeapAreCounted) {
    const long long before = allocationCount();
    mpz_class huge;
    mpz_ui_pow_ui(huge.get_mpz_t(), 10, 5000);
    EXPECT_GT(allocationCount(), before);
}

}  // namespace
