/*
 * Runs the timed boosts of CtrSkill inside a live duel and checks how long they last, what they do
 * to slaps, the hand flame and game speed, and what is restored afterwards. A test grants a boost
 * with Used, steps the duel by game time or until a condition holds, and measures attack through
 * the enemy's loss of HP.
 */
#include "tests/game/DuelFixture.h"

#include "game/duel/CtrSkill.h"
#include "engine/scene/GameObject.h"
#include "engine/world/ParticleSystem.h"

namespace {

class Skills : public duel::DuelWorld {
protected:
    duel::PlayerRecord record() const override {
        duel::PlayerRecord r;
        r.ctr = "1,75000,0";
        r.enemy = "0,60000,100000000,30000,2430";
        return r;
    }
    CtrSkill* skills() { return CtrSkill::instance(); }
    // What the bonus-offer popup does when the triple attack is granted.
    void grantTripleAttack() {
        skills()->_tripleATK.Used(true);
        player()->ShowFire(true);
    }
    bool fireShown() {
        // A model without a flame counts as not shown, and so does a flame whose parent model is
        // hidden.
        eng::ParticleSystem* fire = player()->fire.get();
        return fire && fire->gameObject()->activeInHierarchy();
    }
    // Shows skin model `id` and hands it to the player, as the skin manager does.
    void wearModel(int id) {
        player()->ani->gameObject()->setActive(false);
        eng::GameObject* model = engine->find("Root/Player/" + std::to_string(id));
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(model, nullptr);
        model->setActive(true);
        player()->changeModel(model->getComponent<eng::Animator>());
    }
    // The damage of the next slap that lands.
    BigInt nextHit() {
        // The enemy is remembered so that a replacement with a different HP is not mistaken for a
        // hit.
        CtrEnemyNew* e = enemy();
        const BigInt before = e->HP;
        EXPECT_TRUE(runUntil([&] { return enemy() == e && e->HP < before; }));
        return before - e->HP;
    }
};

struct SkillCase {
    const char* what;
    // Returns a reference, so the test acts on the live skill and not on a copy.
    BaseSkill& (*skill)(CtrSkill&);
    double gameSeconds;
};

TEST_F(Skills, EachBoostRunsForItsGameTimeAndARepeatGrantRestartsIt) {
    const SkillCase cases[] = {
        {"triple attack", [](CtrSkill& c) -> BaseSkill& { return c._tripleATK; }, 120},
        {"triple coin", [](CtrSkill& c) -> BaseSkill& { return c._tripleCoin; }, 120},
        {"triple speed: three times as much game time", [](CtrSkill& c) -> BaseSkill& { return c._tripleSpeed; }, 360},
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(c.what);
        BaseSkill& s = c.skill(*skills());
        s.Used(true);
        // For 120 s: after 60 s the repeat grant sets 120 again, not 180. At 119.7 s the boost is
        // still on, and at 120.3 s it is over.
        runGame(c.gameSeconds / 2);
        s.Used(true);
        EXPECT_FLOAT_EQ(s.CurDuration, static_cast<float>(c.gameSeconds)) << "restarted, not added";
        runGame(c.gameSeconds - 0.3);
        EXPECT_TRUE(s.used);
        runGame(0.6);
        EXPECT_FALSE(s.used);
    }
}

TEST_F(Skills, TripleAttackTriplesEverySlapAndShowsTheFlameOnEveryModelWornMeanwhile) {
    const BigInt base = data().ATK.atk;
    EXPECT_EQ(nextHit(), base);
    EXPECT_FALSE(fireShown());
    grantTripleAttack();
    EXPECT_TRUE(fireShown());
    EXPECT_EQ(nextHit(), base * 3);
    wearModel(3);
    EXPECT_TRUE(fireShown()) << "the new model's hand burns too";
    EXPECT_EQ(nextHit(), base * 3);

    runGame(120.3);
    EXPECT_FALSE(skills()->_tripleATK.used);
    EXPECT_FALSE(fireShown()) << "the flame goes out with the boost";
    EXPECT_EQ(nextHit(), base);
    wearModel(5);
    EXPECT_FALSE(fireShown()) << "a model worn after the boost shows no flame";
}

TEST_F(Skills, TripleSpeedRunsTheGameAtThreeAndThenRestoresTheSkinSpeed) {
    auto& time = engine->time();
    ASSERT_FLOAT_EQ(time.timeScale(), PlayerManager::instance().TimeScale());
    skills()->_tripleSpeed.Used(true);
    EXPECT_FLOAT_EQ(time.timeScale(), 3);
    // Real time is measured because game time runs three times as fast: 360 / 3 = 120 s.
    const double realStart = time.unscaledTime();
    ASSERT_TRUE(runUntil([&] { return !skills()->_tripleSpeed.used; }, 60 * 200));
    EXPECT_NEAR(time.unscaledTime() - realStart, 120, 0.5) << "360 s of game time at three times the speed";
    EXPECT_FLOAT_EQ(time.timeScale(), PlayerManager::instance().TimeScale());
}

}  // namespace
