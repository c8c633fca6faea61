/*
 * Runs the floating damage numbers and the effect bursts through simulated time on a small
 * hand-built scene, checking what is visible, where and when. The fixture builds the object tree
 * first and initialises both managers last, so the nodes exist before either manager starts. Each
 * test then asks a manager to show something, advances the clock with run or frame, and reads the
 * scene nodes or the manager's pools. Most checks sit just before and just after an expected
 * moment, so changing a delay or duration in the game means moving these times too.
 */
#include "tests/game/SupportFixture.h"

#include "game/duel/MgrEffect.h"
#include "game/duel/MgrMoveText.h"
#include "engine/world/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Floating numbers above both fighters, the three particle effects and a coin burst of three coins.
struct FeedbackTest : support::World {
    eng::GameObject* playerHp = nullptr;
    eng::GameObject* enemyHp = nullptr;
    eng::GameObject* effectRoot = nullptr;
    eng::GameObject* uiEffectRoot = nullptr;

    void SetUp() override {
        World::SetUp();
        eng::GameObject* root = make("Root");
        playerHp = hpBar(root, "Player");
        enemyHp = hpBar(root, "Enemy");
        effectRoot = make("EffectRoot", root);
        effect(effectRoot, "GoldCoin");
        effect(effectRoot, "Revive");
        eng::GameObject* ui = make("UIRoot");
        ui->addComponent<eng::Canvas>();
        uiEffectRoot = make("effectRoot", ui);
        effect(uiEffectRoot, "Win");
        // Two nested nodes share the name SpawnCoin. The inner one holds the coin images and, as
        // their sibling, the list of out points.
        eng::GameObject* burst = make("SpawnCoin", uiEffectRoot);
        eng::GameObject* images = make("SpawnCoin", burst);
        eng::GameObject* out = make("OutPoslist", images);
        for (int i = 0; i < 3; ++i) {
            make("coin", images)->addComponent<eng::Image>();
            // The out points lie at x = 0, 40 and 80, all at y = 50, one for each coin.
            make("out", out)->transform().setLocalPosition({static_cast<float>(40 * i), 50, 0});
        }
        MgrMoveText::instance()->Init(nullptr);
        MgrEffect::instance()->Init(nullptr);
    }
    // Builds fighter/Canvas/hp with a single number under it, and returns the hp node, whose
    // children are the pool the tests inspect.
    eng::GameObject* hpBar(eng::GameObject* root, const char* fighter) {
        eng::GameObject* hp = make("hp", make("Canvas", make(fighter, root)));
        make("movetext", hp)->addComponent<eng::Text>();
        return hp;
    }
    void effect(eng::GameObject* parent, const char* name) {
        auto* ps = make(name, parent)->addComponent<eng::ParticleSystem>();
        // Without looping, a one-second duration means a burst has ended by the time a test has
        // run 1.1 s.
        ps->setLoop(false);
        ps->setDuration(1.0f);
        ps->setPlayOnAwake(false);
        ps->stop();  // it played on being added, before the setting
    }
    // The shown numbers above an HP bar, in pool order.
    static std::vector<std::string> shown(eng::GameObject* hp) {
        std::vector<std::string> out;
        for (auto& ch : hp->children())
            if (ch->activeSelf()) out.push_back(ch->getComponent<eng::Text>()->text());
        return out;
    }
    // The index counts hidden children too, unlike shown(), so a number's resting height can be
    // read after it has gone.
    static float heightOf(eng::GameObject* hp, size_t i) { return hp->child(i)->transform().localPosition().y; }
};

TEST_F(FeedbackTest, ANumberShowsAfterTheBarsDelayRisesForASecondAndGoes) {
    MgrMoveText::instance()->ShowEnemyText("1.5K");
    // The two runs bracket the delay: nothing at 0.15 s, the number up by 0.25 s.
    run(0.15f);
    EXPECT_TRUE(shown(enemyHp).empty());
    run(0.1f);
    EXPECT_EQ(shown(enemyHp), std::vector<std::string>{"1.5K"});
    EXPECT_TRUE(shown(playerHp).empty());
    EXPECT_LT(heightOf(enemyHp, 0), 4.0f);
    run(0.7f);
    EXPECT_GT(heightOf(enemyHp, 0), 5.0f);
    run(0.3f);
    EXPECT_TRUE(shown(enemyHp).empty());
    // A finished number is put back at its starting height of 3, ready for the next hit.
    EXPECT_FLOAT_EQ(heightOf(enemyHp, 0), 3.0f);
}

TEST_F(FeedbackTest, HitsWhileNumbersAreUnderWayTakeOtherMembers) {
    auto& texts = *MgrMoveText::instance();
    texts.ShowPlayerText("10");
    run(0.5f);
    texts.ShowPlayerText("20");
    // A number waiting out its delay is still inactive, so being hidden does not mean that a
    // member is free.
    texts.ShowPlayerText("30");  // same moment: must not take the member picked for "20"
    run(0.3f);
    EXPECT_EQ(shown(playerHp), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(texts.playerTexts.size(), 3u);
    for (auto& t : texts.playerTexts) EXPECT_EQ(t->gameObject()->parent(), playerHp);
    // The pools are separate: hits on the player leave the enemy's with its one original member.
    EXPECT_EQ(texts.enemyTexts.size(), 1u);

    run(1.5f);
    EXPECT_TRUE(shown(playerHp).empty());
    texts.ShowPlayerText("40");
    run(0.25f);
    EXPECT_EQ(shown(playerHp), std::vector<std::string>{"40"});
    EXPECT_EQ(texts.playerTexts.size(), 3u) << "the pool never shrinks and is reused";
}

// Hits every `gap` seconds, and the side each number rises on (0 the middle, else the sign of its x).
struct LaneCase {
    const char* what;
    float gap;
    std::vector<int> sides;
};

TEST_F(FeedbackTest, NumbersRisingTogetherTakeLanesBesideEachOtherUntilTheEarlierCanNoLongerBeCaughtUp) {
    const LaneCase cases[] = {
        {"slow hits rise in the middle", 0.8f, {0, 0, 0}},
        {"quick hits fill the lanes, the middle again once it is clear", 0.3f, {0, 1, -1, 0}},
        {"with every lane taken, the one cleared longest", 0.2f, {0, 1, -1, 0, 1}},
    };
    // The cases share one scene, so pool members made by an earlier case are still there in the
    // next.
    for (const LaneCase& c : cases) {
        SCOPED_TRACE(c.what);
        run(2.0f);  // every earlier number gone
        auto& texts = *MgrMoveText::instance();
        std::vector<int> sides;
        for (size_t i = 0; i < c.sides.size(); ++i) {
            texts.ShowEnemyText(std::to_string(i));
            // Just past the delay, so the number asked for last is already visible and is found by
            // its text, which is its index.
            run(0.21f);
            for (const auto& ch : enemyHp->children())
                if (ch->activeSelf() && ch->getComponent<eng::Text>()->text() == std::to_string(i)) {
                    const float x = ch->transform().localPosition().x;
                    sides.push_back(x > 0.5f ? 1 : x < -0.5f ? -1 : 0);
                }
            run(c.gap - 0.21f);
        }
        // A number that never appeared adds no side, so the lengths would differ and this fails
        // too. With a gap of 0.3 s the fourth hit comes at 0.9 s and gets the middle again,
        // although the first number is still up: a lane frees before its number disappears.
        EXPECT_EQ(sides, c.sides);
    }
    run(2.0f);
    for (const auto& ch : enemyHp->children()) EXPECT_EQ(ch->transform().localPosition().x, 0) << "back in the middle";
}

struct EffectCase {
    const char* name;
    // Member pointers let one test body drive several effects, each with its own show method and
    // pool.
    void (MgrEffect::*show)();
    std::vector<eng::Weak<eng::ParticleSystem>> MgrEffect::*pool;
    const char* parent;
    eng::Vec3 at;
};

struct ParticleEffectTest : FeedbackTest, ::testing::WithParamInterface<EffectCase> {};

TEST_P(ParticleEffectTest, EffectsPlayInPlaceAndGrowTheirPoolWhileBusy) {
    const EffectCase& c = GetParam();
    MgrEffect& fx = *MgrEffect::instance();
    (fx.*c.show)();
    (fx.*c.show)();
    auto& pool = fx.*c.pool;
    ASSERT_EQ(pool.size(), 2u) << "a burst still playing is not restarted";
    for (auto& ps : pool) {
        EXPECT_TRUE(ps->isPlaying());
        EXPECT_EQ(ps->gameObject()->parent(), engine->find(c.parent));
        EXPECT_EQ(ps->transform().localPosition(), c.at);
    }
    // Both bursts have ended, so the third call must reuse the first member and leave the second
    // stopped.
    run(1.1f);
    (fx.*c.show)();
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_TRUE(pool[0]->isPlaying());
    EXPECT_FALSE(pool[1]->isPlaying());
}

// The win effect is left out because it is not yet playing right after its call, which the shared
// body requires.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParticleEffectTest,
    ::testing::Values(EffectCase{"coin", &MgrEffect::ShowCoin, &MgrEffect::coins, "Root/EffectRoot", {2.19f, 2.55f, 1.76f}},
                      EffectCase{"revive", &MgrEffect::ShowRevive, &MgrEffect::revives, "Root/EffectRoot",
                                 {6.66f, 0.1f, -2.34f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeedbackTest, TheWinEffectStartsHalfASecondLater) {
    MgrEffect::instance()->ShowWin();
    eng::ParticleSystem* win = MgrEffect::instance()->wins[0].get();
    // Checks at 0.45 s and 0.55 s bracket the half-second delay.
    run(0.45f);
    EXPECT_FALSE(win->isPlaying());
    run(0.1f);
    EXPECT_TRUE(win->isPlaying());
}

TEST_F(FeedbackTest, CoinBurstsFlyToTheCounterOnRealTimeAndComeFree) {
    // With the game clock at zero, a burst timed on game time would never finish, and the checks
    // after the run would fail.
    engine->time().setTimeScale(0);  // a popup holds the game
    MgrEffect& fx = *MgrEffect::instance();
    fx.ShowUICoin();
    fx.ShowUICoin();
    ASSERT_EQ(fx.UICoin.size(), 2u);
    EXPECT_EQ(fx.UICoin[1]->gameObject()->parent(), uiEffectRoot);
    for (auto& s : fx.UICoin) EXPECT_TRUE(s->gameObject()->activeSelf());

    run(1.5f);
    for (auto& s : fx.UICoin) {
        EXPECT_FALSE(s->gameObject()->activeSelf());
        // The index has reached the coin count, so all three coins were sent.
        EXPECT_EQ(s->index, 3);
        EXPECT_EQ(s->endPos, (eng::Vec3{7, fx.power * 573, 0}));
        for (auto& img : s->coinsImg) EXPECT_FALSE(img->gameObject()->activeSelf());
    }
    fx.ShowUICoin();
    EXPECT_EQ(fx.UICoin.size(), 2u);
}

TEST_F(FeedbackTest, ABurstCallsBackForEveryCoinAndOnceAtTheEnd) {
    // UIcoin is a single burst, while UICoin, differing only in case, is the pool.
    SpawnCoin* burst = MgrEffect::instance()->UIcoin.get();
    ASSERT_EQ(burst->coinsImg.size(), 3u);
    ASSERT_EQ(burst->outV3s.size(), 3u) << "the list object itself is not an out point";
    int each = 0, end = 0;
    burst->Show({0, 0, 0}, {100, 200, 0}, [&] { ++each; }, [&] { ++end; });
    // Each coin passes through its own out point on the way.
    std::vector<float> closest(3, 1e9f);
    // Steps frame by frame, since a coin is at its out point only briefly; the smallest distance
    // seen is kept for each coin.
    for (int f = 0; f < 24; ++f) {
        frame();
        for (size_t i = 0; i < 3; ++i) {
            float d = eng::Vec3::distance(burst->coinsImg[i]->transform().localPosition(), burst->outV3s[i]);
            closest[i] = std::min(closest[i], d);
        }
    }
    // No coin has arrived yet, so the distances cover only the way through the out points.
    EXPECT_EQ(each, 0);
    for (float d : closest) EXPECT_LT(d, 1e-3f);
    run(1.0f);
    EXPECT_EQ(each, 3);
    EXPECT_EQ(end, 1);
    EXPECT_FALSE(burst->gameObject()->activeSelf());
}

}  // namespace
