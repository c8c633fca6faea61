/*
 * Checks the coin pickups from drop to payment: how a reward is split, when a pickup collects
 * itself, and what taps, the tutorial and a rebirth change. The fixture builds one pickup template
 * and a camera, initialises MgrCoin and sets the tutorial as finished. A drop shows pickups from a
 * growing pool; after four seconds or a tap a pickup is marked collected, flies for about a
 * second, and only then pays and raises ChangeCoin. Balance and tutorial state live in player
 * singletons, so balances are compared with a value read at the start.
 */
#include "tests/game/SupportFixture.h"

#include "game/core/MgrMsg.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrSkill.h"
#include "game/economy/MgrCoin.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/Input.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

BigInt n(std::int64_t v) { return BigInt(v); }

// The pickup template with its coin (tap collider) and label, and a camera over the floor.
struct CoinTest : support::World {
    eng::Camera* cam = nullptr;
    eng::GameObject* coinRoot = nullptr;
    int coinEvents = 0;

    void SetUp() override {
        World::SetUp();
        eng::GameObject* camObj = make("Main Camera");
        camObj->setTag("MainCamera");
        camObj->transform().setLocalPosition({4, 18, -14});
        // Looks straight at (4, 0, 0), so pickups the tests place at (4, 0.5, 0) lie near the
        // middle of the screen and can be tapped.
        camObj->transform().lookAt({4, 0, 0});
        cam = camObj->addComponent<eng::Camera>();

        coinRoot = make("coinRoot", make("Root"));
        eng::GameObject* gold = make("gold", coinRoot);
        eng::GameObject* coin = make("coin", gold);
        coin->setTag("coin");
        coin->addComponent<eng::BoxCollider>()->setSize({0.6f, 0.6f, 0.6f});
        make("label", gold)->addComponent<eng::Text>();

        MgrCoin::instance()->Init(nullptr);
        MgrMsg::ChangeCoin.add([this](const BigInt&, bool) { ++coinEvents; });
        tutorialOver();
    }

    static void tutorialOver() {
        PlayerData::instance().GuideStep = 16;
        PlayerData::instance().isGuide = false;
    }
    static void tutorialAt(int step) {
        PlayerData::instance().GuideStep = step;
        PlayerData::instance().isGuide = true;
    }
    static BigInt balance() { return PlayerManager::instance().Money_Coin(); }
    static MgrCoin& coins() { return *MgrCoin::instance(); }

    // Lists the showing pickups in pool order as bare pointers. The pool keeps ownership, and
    // tests go on using the pointers after their pickups have been hidden.
    std::vector<CtrCoin*> active() {
        std::vector<CtrCoin*> out;
        for (auto& w : coins().coins)
            if (w->gameObject()->activeSelf()) out.push_back(w.get());
        return out;
    }
    void tapAt(eng::Vec2 screen) {
        engine->input().pushPointer(eng::PointerEvent::Kind::Down, screen);
        engine->input().pushPointer(eng::PointerEvent::Kind::Up, screen);
        frame();
    }
    void tap(CtrCoin* c) {
        // Goes through the camera, so the tap lands wherever the coin now stands; place the coin
        // first, then tap.
        eng::Vec3 s = cam->worldToScreenPoint(c->coinObj->transform().position());
        tapAt({s.x, s.y});
    }
    // Puts a pickup's coin on a floor spot (in the pickup's local space).
    static void placeAt(CtrCoin* c, eng::Vec3 spot) { c->coinObj->transform().setLocalPosition(spot); }
};

// The second value is the reward divided by ten and rounded down: 25 gives 2 and loses 5, while 9
// gives pickups worth 0.
struct DropCase {
    std::int64_t reward;
    std::int64_t each;
};

struct CoinDropTest : CoinTest, ::testing::WithParamInterface<DropCase> {};

TEST_P(CoinDropTest, ARewardDropsTenEqualPickupsThatPayThemselvesAfterFourSeconds) {
    const BigInt start = balance();
    const BigInt shownBefore = PlayerManager::instance().Collect_Coin;
    coins().CreatCoins(n(GetParam().reward));

    auto shown = active();
    ASSERT_EQ(shown.size(), 10u);
    for (CtrCoin* c : shown) {
        EXPECT_EQ(c->Coin, n(GetParam().each));
        EXPECT_FALSE(c->collected);
        EXPECT_EQ(c->text->text(), "<color=#ffd012>$</color>" + n(GetParam().each).ToString());
        EXPECT_FALSE(c->text->gameObject()->activeSelf()) << "the label shows only on collection";
        eng::Vec3 p = c->coinObj->transform().localPosition();
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        EXPECT_TRUE(p.x >= -2 && p.x <= 10 && p.z >= -7 && p.z <= 7) << p.x << "," << p.z;
    }
    // Collect_Coin rises already at the drop, by what the pickups hold and not by the reward: 20
    // for a reward of 25.
    EXPECT_EQ(PlayerManager::instance().Collect_Coin, shownBefore + n(GetParam().each * 10)) << "counted when shown";

    // 3.95 s is just short of the four-second timer and the next 0.1 s crosses it; the full second
    // after that covers the flight.
    run(3.95f);
    for (CtrCoin* c : shown) EXPECT_FALSE(c->collected);
    run(0.1f);
    for (CtrCoin* c : shown) EXPECT_TRUE(c->collected);
    EXPECT_EQ(balance(), start) << "paid only when the flight ends";
    run(1.0f);
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(balance(), start + n(GetParam().each * 10)) << "the remainder is not paid";
    EXPECT_EQ(coinEvents, 10);
    run(5.0f);
    EXPECT_EQ(coinEvents, 10) << "once each";
}

INSTANTIATE_TEST_SUITE_P(Rewards, CoinDropTest,
                         ::testing::Values(DropCase{25, 2}, DropCase{9, 0}, DropCase{1000, 100},
                                           DropCase{1234567891, 123456789}));

TEST_F(CoinTest, TheTripleCoinBoostTriplesEveryPickup) {
    CtrSkill::instance()->Init(nullptr);
    CtrSkill::instance()->_tripleCoin.Used(true);
    coins().CreatCoins(n(1000));
    auto shown = active();
    ASSERT_EQ(shown.size(), 10u);
    for (CtrCoin* c : shown) EXPECT_EQ(c->Coin, n(300));
    CtrSkill::instance()->_tripleCoin.Used(false);
    coins().CreatCoins(n(1000));
    // The first ten still show, so the second drop grows the pool and its pickups come last;
    // back() is therefore one dropped without the boost.
    EXPECT_EQ(active().back()->Coin, n(100));
}

TEST_F(CoinTest, ATapCollectsThePickupAtOnceAndItsTimerDoesNotPayAgain) {
    const BigInt start = balance();
    coins().CreatCoins(n(100000));
    run(1.0f);
    CtrCoin* picked = active()[3];
    // Moves the others to a far corner, since after the tutorial a tap collects all the pickups
    // under it, not just the first.
    for (CtrCoin* c : active()) placeAt(c, {-2, 0.5f, -7});
    placeAt(picked, {4, 0.5f, 0});
    tap(picked);
    EXPECT_TRUE(picked->collected);
    EXPECT_TRUE(picked->text->gameObject()->activeSelf());
    int others = 0;
    for (CtrCoin* c : active()) others += c != picked && c->collected;
    EXPECT_EQ(others, 0);
    EXPECT_EQ(engine->haptics().count(), 1);

    run(1.05f);
    EXPECT_FALSE(picked->gameObject()->activeSelf());
    EXPECT_EQ(picked->coinObj->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(balance(), start + n(10000));
    // By now 6.05 s have passed, enough for the other nine to pay 10000 apiece. Had the tapped one
    // paid again through its timer, the total would be 110000 with eleven events.
    run(4.0f);
    EXPECT_EQ(balance(), start + n(100000));
    EXPECT_EQ(coinEvents, 10);
}

struct StackCase {
    const char* name;
    int guideStep;
    bool guide;
    int collected;
};

struct CoinStackTest : CoinTest, ::testing::WithParamInterface<StackCase> {};

TEST_P(CoinStackTest, ATapThroughStackedPickups) {
    PlayerData::instance().GuideStep = GetParam().guideStep;
    PlayerData::instance().isGuide = GetParam().guide;
    coins().CreatCoins(n(1000));
    auto shown = active();
    // Three coins share the tapped spot and seven lie far off, so the count tells a single pick
    // from a pick of the whole stack.
    for (size_t i = 0; i < shown.size(); ++i) placeAt(shown[i], i < 3 ? eng::Vec3{4, 0.5f, 0} : eng::Vec3{-2, 0.5f, -7});
    tap(shown[0]);
    int collected = 0;
    for (CtrCoin* c : shown) collected += c->collected;
    EXPECT_EQ(collected, GetParam().collected);
    EXPECT_TRUE(shown[0]->collected) << "the nearest (first met) always goes";
}

INSTANTIATE_TEST_SUITE_P(Modes, CoinStackTest,
                         ::testing::Values(StackCase{"afterTheTutorial", 16, false, 3},
                                           StackCase{"tutorialCoinStep", 1, true, 1},
                                           StackCase{"stepOneWithoutTutorial", 1, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinTest, ATapOnNothingCollectsNothingInEitherMode) {
    for (int step : {16, 1}) {
        PlayerData::instance().GuideStep = step;
        PlayerData::instance().isGuide = step == 1;
        coins().CreatCoins(n(1000));
        tapAt({2, 2});
        for (CtrCoin* c : active()) EXPECT_FALSE(c->collected) << "step " << step;
        coins().Rebrith();
    }
}

TEST_F(CoinTest, DuringTheFirstTutorialStepsPickupsWaitInANarrowAreaUntilTheStepPasses) {
    tutorialAt(0);
    const BigInt start = balance();
    coins().CreatCoins(n(1000));
    for (CtrCoin* c : active()) {
        eng::Vec3 p = c->coinObj->transform().localPosition();
        EXPECT_TRUE(p.x >= 3 && p.x <= 7.6f && p.z >= 3 && p.z <= 5.2f) << p.x << "," << p.z;
    }
    // Ten seconds is well past the normal four, which shows that the tutorial step holds the timer
    // back.
    run(10.0f);
    for (CtrCoin* c : active()) EXPECT_FALSE(c->collected);
    PlayerData::instance().GuideStep = 2;
    frame();
    auto shown = active();
    ASSERT_EQ(shown.size(), 10u);
    for (CtrCoin* c : shown) EXPECT_TRUE(c->collected);
    run(1.1f);
    EXPECT_EQ(balance(), start + n(1000));
}

TEST_F(CoinTest, ARebirthVoidsPickupsInFlightAndDropsTheWaitingOnes) {
    const BigInt start = balance();
    coins().CreatCoins(n(1000));
    CtrCoin* flying = active()[0];
    placeAt(flying, {4, 0.5f, 0});
    tap(flying);
    run(0.5f);
    // At 0.5 s the tapped pickup is in mid-flight and the other nine still wait on their timers,
    // so one call covers both cases.
    coins().Rebrith();
    ++PlayerData::instance().rebirthCount;
    EXPECT_TRUE(active().empty());
    run(6.0f);
    EXPECT_EQ(balance(), start);
    EXPECT_EQ(coinEvents, 0);
}

TEST_F(CoinTest, APickupReusedWhileItsVoidedFlightRunsCarriesOnlyItsNewValue) {
    const BigInt start = balance();
    coins().CreatCoins(n(1000));
    CtrCoin* flying = active()[0];
    placeAt(flying, {4, 0.5f, 0});
    tap(flying);
    run(0.5f);
    coins().Rebrith();
    ++PlayerData::instance().rebirthCount;
    coins().CreatCoins(n(5000));  // reuses the pool at once, the flying pickup included
    EXPECT_EQ(coins().coins.size(), 10u);
    EXPECT_FALSE(flying->collected);
    EXPECT_FALSE(flying->text->gameObject()->activeSelf());
    // Takes the old flight past its end, 0.5 s plus 0.6 s. If it still acted on the pickup, it
    // would hide it here.
    run(0.6f);
    EXPECT_TRUE(flying->gameObject()->activeSelf()) << "the old flight does not end the new showing";
    // Now 5.2 s after the second drop, past four seconds of waiting and one of flight. A rise
    // above 5000 would mean that a voided value was paid too.
    run(4.6f);
    EXPECT_TRUE(active().empty());
    EXPECT_EQ(balance(), start + n(5000));
}

TEST_F(CoinTest, ThePoolGrowsWhileEveryPickupIsBusyAndIsReusedAfterwards) {
    coins().CreatCoins(n(1000));
    coins().CreatCoins(n(2000));
    ASSERT_EQ(coins().coins.size(), 20u);
    EXPECT_EQ(active().size(), 20u);
    for (auto& c : coins().coins) {
        EXPECT_EQ(c->gameObject()->parent(), coinRoot);
        // The coin and the label, so a pooled pickup has the same shape as the template.
        EXPECT_EQ(c->gameObject()->childCount(), 2u);
    }
    run(5.1f);
    EXPECT_TRUE(active().empty());
    coins().CreatCoins(n(3000));
    EXPECT_EQ(coins().coins.size(), 20u);
    EXPECT_EQ(active().size(), 10u);
}

}  // namespace
