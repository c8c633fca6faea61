/*
 * Tests the duel in the real main scene: the state machines of both fighters, the turn and
 * knock-out rules, the rotation of opponents, the bars and labels, the stage report and the camera
 * view. Most tests do not wait for animations but force a state with ChangeState, or call Execute
 * or Diede directly, and then read HP, counters, state names or scene objects. Where timing is the
 * point, frames are run until a condition holds or some game time has passed. What a swing does
 * depends on player()->Atk, the Click flag and GuideStep, so these are set before the state is
 * entered.
 */
#include "tests/game/DuelFixture.h"

#include "game/duel/CtrCamer.h"
#include "game/duel/CtrSkill.h"
#include "game/duel/states/enemyState.h"
#include "game/duel/states/playerState.h"
#include "game/ui/MgrUI.h"
#include "game/ui/PopSetting.h"
#include "game/ui/PopWin.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

using duel::DuelWorld;

class FighterStates : public DuelWorld {
protected:
    // No critical hits: every swing hits for exactly the base attack.
    duel::PlayerRecord record() const override {
        // SetUp writes this record to the store before the scene loads, so the fighters are built
        // from it. Two groups are replaced; the other six keep a new player's values.
        duel::PlayerRecord r;
        r.ctr = "1,75000,0";
        r.enemy = "0,60000,100000000,30000,2430";  // an opponent that outlasts the test
        return r;
    }
    GameCtr* game() { return GameCtr::instance(); }
    // The enemy as its hurt state leaves it, before the turn rule runs.
    void hitEnemy() { enemy()->ChangeState(StateName::hurt, false); }
};

// The counters and Click are the values the rule finds; the fields ending in After, and the two
// states, are what it must leave.
struct TurnCase {
    const char* what;
    bool click;
    int count, countClick;
    StateName player, enemy;
    int countAfter, countClickAfter;
    float speedAfter;  // both fighters were at the tap speed before
};

// The second normal hit or the fifth tap hit gives the enemy the turn and zeroes only the counter
// that reached its limit: with count 2 and count_click 5, a tap hit leaves 2 and 0. Below the
// limit a tap leads straight to att, while a normal hit leads back to attReady and is the one
// outcome that drops the speed to 1.
TEST_F(FighterStates, TheTurnRuleCountsNormalAndTapHitsApart) {
    const TurnCase cases[] = {
        {"first normal hit: the player slaps again", false, 1, 0, StateName::attReady, StateName::readyHurt, 1, 0, 1},
        {"second normal hit: the enemy's turn", false, 2, 0, StateName::readyHurt, StateName::attReady, 0, 0, 3},
        {"normal hits leave the tap count alone", false, 1, 4, StateName::attReady, StateName::readyHurt, 1, 4, 1},
        {"fourth tap hit: straight into the next slap", true, 0, 4, StateName::att, StateName::readyHurt, 0, 4, 3},
        {"fifth tap hit: the enemy's turn", true, 0, 5, StateName::readyHurt, StateName::attReady, 0, 0, 3},
        {"tap hits leave the normal count alone", true, 2, 3, StateName::att, StateName::readyHurt, 2, 3, 3},
        {"a normal count survives a turn given by taps", true, 2, 5, StateName::readyHurt, StateName::attReady, 2, 0,
         3},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        player()->ChangeState(StateName::att, false);
        hitEnemy();
        CtrEnemyNew* e = enemy();
        // Set after hitEnemy, since entering hurt has already raised a counter and would spoil the
        // row's values.
        e->count = c.count;
        e->count_click = c.countClick;
        game()->Click = c.click;
        player()->SetBothSpeeds(GameCtr::kTapSpeed);
        // Runs the turn rule directly instead of waiting for the hurt animation to end.
        e->state(StateName::hurt)->Execute();
        EXPECT_EQ(playerState(), c.player);
        EXPECT_EQ(enemyState(), c.enemy);
        EXPECT_EQ(e->count, c.countAfter);
        EXPECT_EQ(e->count_click, c.countClickAfter);
        EXPECT_FALSE(game()->Click) << "a tap marks one exchange only";
        EXPECT_FLOAT_EQ(player()->ani->speed(), c.speedAfter);
        EXPECT_FLOAT_EQ(e->ani->speed(), c.speedAfter);
    }
}

struct HurtCase {
    const char* what;
    bool click;
    int guideStep;
    const char* anim;
    int countDelta, countClickDelta;
    // Starting HP is _HP, not the current HP, so the share stays the same from hit to hit.
    bool fifthOfStart;  // the damage is a fifth of the starting HP, not the attack
};

TEST_F(FighterStates, AHitOnTheEnemyTakesTheSwingsAttackAndCountsByItsKind) {
    const HurtCase cases[] = {
        {"normal exchange", false, 16, "hurt01", 1, 0, false},
        {"tap-accelerated exchange", true, 16, "Hurt", 0, 1, false},
        {"the tutorial's first opponent", false, 0, "hurt01", 1, 0, true},
    };
    for (const HurtCase& c : cases) {
        SCOPED_TRACE(c.what);
        data().GuideStep = c.guideStep;
        CtrEnemyNew* e = enemy();
        player()->Atk = BigInt(12345);
        const BigInt before = e->HP;
        // The same enemy serves all rows and its counters carry over, so the rows check
        // differences and not totals.
        const int count = e->count, countClick = e->count_click;
        game()->Click = c.click;
        hitEnemy();
        // In the tutorial row the 12345 set above must have no effect: the hit costs _HP / 5
        // whatever the attack is.
        const BigInt damage = c.fifthOfStart ? e->_HP / 5 : BigInt(12345);
        EXPECT_EQ(e->HP, before - damage);
        EXPECT_EQ(e->ani->currentStateName(), c.anim);
        EXPECT_EQ(e->count - count, c.countDelta);
        EXPECT_EQ(e->count_click - countClick, c.countClickDelta);
        EXPECT_EQ(enemyState(), StateName::hurt);
        // The turn rule, which clears the flag, does not run in this test.
        game()->Click = false;
    }
}

struct KoCase {
    const char* what;
    bool boss;
    int guideStep;
    // startHp goes into _HP and hp into HP; the tutorial rows need both, as their swing is
    // measured against a fifth of _HP.
    int64_t startHp, hp;
    bool tripleAttack;
    StateName expected;
};

// The choice between att and KO is made on entering att, before any damage. On a boss the swing
// must reach the HP left: 1000 against 1000 is a KO, 1000 against 1001 is not, and tripled to 3000
// it finishes 3000. For the first tutorial opponent the measure is 5000 / 5 = 1000. A normal
// opponent gets a plain att even with only 500 left.
TEST_F(FighterStates, AFinishingSwingOnABossOrTheFirstTutorialOpponentBecomesTheKO) {
    data().ATK.atk = BigInt(1000);
    const KoCase cases[] = {
        {"boss, the swing kills exactly", true, 16, 5000, 1000, false, StateName::KO},
        {"boss, one point too many", true, 16, 5000, 1001, false, StateName::att},
        {"boss, tripled swing kills", true, 16, 5000, 3000, true, StateName::KO},
        {"normal opponent, the swing kills", false, 16, 5000, 500, false, StateName::att},
        {"tutorial opponent at a fifth", false, 0, 5000, 1000, false, StateName::KO},
        {"tutorial opponent above a fifth", false, 0, 5000, 1001, false, StateName::att},
    };
    for (const KoCase& c : cases) {
        SCOPED_TRACE(c.what);
        data().GuideStep = c.guideStep;
        CtrSkill::instance()->_tripleATK.used = c.tripleAttack;
        CtrEnemyNew* e = enemy();
        e->isBoss = c.boss;
        e->_HP = BigInt(c.startHp);
        e->HP = BigInt(c.hp);
        // Leaves the previous row's att or KO, so that the change to att below is a real entry for
        // each row.
        player()->ChangeState(StateName::idel, false);
        game()->ClickBtn->setInteractable(true);  // only the win pose's exit turns it back on
        player()->ChangeState(StateName::att, false);
        EXPECT_EQ(playerState(), c.expected);
        EXPECT_EQ(player()->Atk, BigInt(c.tripleAttack ? 3000 : 1000));
        EXPECT_EQ(game()->ClickBtn->interactable(), c.expected != StateName::KO);
        EXPECT_EQ(e->HP, BigInt(c.hp)) << "the swing has not landed yet";
    }
}

TEST_F(FighterStates, TheHurtLookComesWithTheFirstSurvivedHitAndStays) {
    CtrEnemyNew* e = enemy();
    eng::MeshRenderer* mesh = MgrEnemy::Mesh(e->gameObject());
    ASSERT_NE(mesh, nullptr);
    const auto& looks = MgrEnemy::instance()->bossSkin.at(e->skin_id);
    EXPECT_EQ(mesh->materials(), looks[0]);
    // One point of damage, so the opponent survives and the hurt look is not mixed up with dying.
    player()->Atk = BigInt(1);
    hitEnemy();
    // Starts behind looks[0], the unhurt look. Which hurt look is taken is left open, so the test
    // looks for a match instead of naming one.
    auto hurtLook = std::find(looks.begin() + 1, looks.end(), mesh->materials());
    ASSERT_NE(hurtLook, looks.end()) << "one of the six hurt looks";
    // If each hit picked a look anew, five more hits would very likely change it.
    for (int i = 0; i < 5; ++i) hitEnemy();
    EXPECT_EQ(mesh->materials(), *hurtLook);
}

TEST_F(FighterStates, AWaitingStateFiresOnceWhenItsAnimationFallsBackToIdel) {
    // At start-up the enemy braces for the first slap.
    ASSERT_EQ(enemyState(), StateName::readyHurt);
    ASSERT_EQ(playerState(), StateName::attReady);
    // Puts the animator where the brace's animation would end, so the waiting action is due on the
    // next frame.
    enemy()->ani->play("Idel");
    frame();
    EXPECT_EQ(playerState(), StateName::att);
    // The enemy's animation still stands at "Idel", so an action that fired again would pull the
    // player out of stop.
    player()->ChangeState(StateName::stop, false);
    frames(3);
    EXPECT_EQ(playerState(), StateName::stop) << "the brace's action ran once only";
}

// Both fighters use the same state names, so a state registered for the wrong side would still be
// found by name. The class and the entity pointer of each one are therefore checked.
TEST_F(FighterStates, EachFighterKeepsItsOwnStateClassUnderEveryName) {
    struct Row {
        StateName name;
        const std::type_info& player;
        const std::type_info& enemy;
    };
    const Row rows[] = {
        {StateName::idel, typeid(playerState_Idle), typeid(enemyState_Idle)},
        {StateName::att, typeid(playerState_Att), typeid(enemyState_Att)},
        {StateName::hurt, typeid(playerState_Hurt), typeid(enemyState_Hurt)},
        {StateName::died, typeid(playerState_Died), typeid(enemyState_Died)},
        {StateName::readyHurt, typeid(playerState_HurtReady), typeid(enemyState_HurtReady)},
        {StateName::KO, typeid(playerState_KO), typeid(enemyState_KO)},
        {StateName::Win, typeid(playerState_Win), typeid(enemyState_Win)},
        {StateName::stop, typeid(playerState_Stop), typeid(enemyState_Stop)},
        {StateName::attReady, typeid(playerState_AttReady), typeid(enemyState_AttReady)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(StateNameText(r.name));
        // The dereference matters: typeid of the pointer itself would give the declared type, the
        // same for each row.
        EXPECT_EQ(typeid(*player()->state(r.name)), r.player);
        EXPECT_EQ(typeid(*enemy()->state(r.name)), r.enemy);
        EXPECT_EQ(player()->state(r.name)->entity, player());
        EXPECT_EQ(enemy()->state(r.name)->entity, enemy());
    }
}

// With isdied set, the enemy's current state still changes but its enter flag stays false. The
// player's entry sets the flag in both rounds, whatever the enemy's condition.
TEST_F(FighterStates, ADeadEnemysEntriesNoLongerLatchAndThePlayersAlways) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        enemy()->isdied = dead;
        enemy()->state(StateName::stop)->enter = false;  // an entry only ever sets the latch
        player()->state(StateName::stop)->enter = false;
        enemy()->ChangeState(StateName::stop, false);
        EXPECT_EQ(enemy()->curStateName(), StateName::stop) << "the change itself still happens";
        EXPECT_EQ(enemy()->curState->enter, !dead);
        player()->ChangeState(StateName::stop, false);
        EXPECT_TRUE(player()->curState->enter);
    }
}

TEST_F(FighterStates, TheDeathRoutinePlacesTheNextOpponentAfterHalfASecondAndDisposesAfterOneAndAHalf) {
    CtrEnemyNew* dying = enemy();
    // Kept apart from the controller, because the body goes back to the pool while the controller
    // is removed; once the routine has finished, only the body is read.
    eng::GameObject* body = dying->gameObject();
    const int model = dying->skin_id;
    // Exactly the HP left, so the hit brings it to zero and sets isdied.
    player()->Atk = dying->HP;
    hitEnemy();
    ASSERT_TRUE(dying->isdied);
    dying->state(StateName::died)->enter = false;  // the routine is started here, not by the animation
    const double start = engine->time().time();
    dying->Diede();
    ASSERT_TRUE(runUntil([&] { return enemy() != dying; }));
    // Changes show only at frame ends, so the tolerance is one and a half frames, 0.025 seconds.
    EXPECT_NEAR(engine->time().time() - start, 0.5, 1.5 / 60);
    EXPECT_EQ(enemy()->skin_id, (model + 1) % MgrEnemy::kModels);
    EXPECT_TRUE(body->activeSelf()) << "the beaten opponent is still shown while the next drops in";
    ASSERT_TRUE(runUntil([&] { return !body->activeSelf(); }));
    // Measured from the start of the routine, so the body goes one second after the next opponent
    // came, not one and a half.
    EXPECT_NEAR(engine->time().time() - start, 1.5, 1.5 / 60);
    // One more frame lets the removal of the controller take effect.
    frame();
    EXPECT_EQ(body->getComponent<CtrEnemyNew>(), nullptr) << "the pooled model keeps no controller";
}

// Hides the current opponent through the boss button after giving it its hurt prop.
TEST_F(FighterStates, TheBossButtonHidesTheReplacedOpponentsPropAndFlame) {
    CtrEnemyNew* first = enemy();
    // Asks for the hurt prop, which the hit below then creates and shows.
    first->showhurt = true;
    player()->Atk = BigInt(1);
    hitEnemy();
    // Fetched before the swap, since enemy() returns the boss afterwards.
    eng::GameObject* prop = first->hurtPr.get();
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->activeSelf());

    MgrEnemy::instance()->EnterBoss();
    CtrEnemyNew* boss = enemy();
    ASSERT_TRUE(boss->isBoss);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(prop->activeSelf()) << "no stale prop on the pooled model";
    eng::ParticleSystem* flame = boss->particle.get();
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(flame->gameObject()->activeInHierarchy());

    // A second call replaces the boss by another one, which makes the first boss the replaced
    // opponent.
    MgrEnemy::instance()->EnterBoss();
    // activeSelf tells whether the flame itself was turned off. If only its parent were hidden,
    // the flame would show again as soon as the pooled model is reused.
    EXPECT_FALSE(flame->gameObject()->activeSelf()) << "no stale flame on the pooled model";
}

// ExitBoss serves as a quick way to the next opponent, with no fight needed. From model 1 the
// twelve swaps run up to 11, wrap to 0 and end at 1, so the first body comes round again and must
// carry neither the old look nor the old count.
TEST_F(FighterStates, OpponentModelsRotateAndAReusedModelStartsClean) {
    CtrEnemyNew* first = enemy();
    eng::GameObject* firstBody = first->gameObject();
    ASSERT_EQ(first->skin_id, 1) << "the first opponent uses model 1";
    player()->Atk = BigInt(1);
    hitEnemy();  // the hurt look
    std::vector<int> models;
    for (int i = 0; i < MgrEnemy::kModels; ++i) {
        MgrEnemy::instance()->ExitBoss();
        models.push_back(enemy()->skin_id);
    }
    EXPECT_EQ(models, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
    // Lets the old controller leave the body, so that getComponent below finds the new one.
    frame();
    CtrEnemyNew* again = enemy();
    EXPECT_EQ(again->gameObject(), firstBody) << "the pool gives the same model back";
    EXPECT_NE(again, first);
    EXPECT_EQ(firstBody->getComponent<CtrEnemyNew>(), again);
    EXPECT_EQ(MgrEnemy::Mesh(firstBody)->materials(), MgrEnemy::instance()->bossSkin.at(1)[0]);
    EXPECT_EQ(again->count, 0);
    EXPECT_FALSE(again->isShow_hurtEffect);
}

// Only the normal opponent's rule is tested: its blow may take CurHp under zero, yet hurt must not
// lead to died. The bar then shows empty, and RecoverHp brings HP, bar and text back to the full
// value.
TEST_F(FighterStates, ANormalOpponentMayDriveThePlayerBelowZeroAndTheDuelGoesOn) {
    data().CurHp = BigInt(1000);
    player()->ChangeState(StateName::hurt, false);
    EXPECT_LT(data().CurHp, BigInt::zero);
    EXPECT_LT(player()->hpFill->fillAmount(), 0.01f);
    ASSERT_TRUE(runUntil([&] { return playerState() != StateName::hurt; }));
    EXPECT_NE(playerState(), StateName::died);
    player()->RecoverHp();
    EXPECT_EQ(data().CurHp, data().HP.hp);
    EXPECT_FLOAT_EQ(player()->hpFill->fillAmount(), 1);
    EXPECT_EQ(player()->Hp_text->text(), data().HP.hp.ToString() + "/" + data().HP.hp.ToString());
}

// HP drops at once, but the bar and its text wait about 0.2 seconds. They are read at 0.15, still
// full, and at about 0.25, when a hit for a quarter has brought the bar to 0.75.
TEST_F(FighterStates, TheEnemysBarFollowsItsHpAFifthOfASecondAfterTheHit) {
    CtrEnemyNew* e = enemy();
    const std::string full = e->_HP.ToString() + "/" + e->_HP.ToString();
    ASSERT_EQ(e->Hp_text->text(), full);
    player()->Atk = e->_HP / 4;
    hitEnemy();
    runGame(0.15);
    EXPECT_FLOAT_EQ(e->hpFill->fillAmount(), 1) << "the bar waits for the floating number";
    EXPECT_EQ(e->Hp_text->text(), full);
    runGame(0.1);
    EXPECT_FLOAT_EQ(e->hpFill->fillAmount(), 0.75f);
    EXPECT_EQ(e->Hp_text->text(), e->HP.ToString() + "/" + e->_HP.ToString());
    // Makes sure that the text check above compared a changed HP and not the full one again.
    EXPECT_NE(e->HP, e->_HP);
}

TEST_F(FighterStates, ANameChangeRewritesTheLabel) {
    // No frame is run after this, so the label has to be rewritten within the call itself.
    PlayerManager::instance().setName("Palmer");
    EXPECT_EQ(player()->Name->text(), "Palmer");
}

TEST_F(FighterStates, ABoughtHpLevelRefillsTheFighter) {
    data().CurHp = BigInt(1000);
    // Exactly the price of the next level, so the purchase goes through with nothing to spare.
    data().Money_Coin = data().HP.price;
    PlayerManager::instance().HPLevelUp();
    ASSERT_EQ(data().HP.level, 2);
    // The refill goes to the new level's HP, not to the maximum from before the purchase.
    EXPECT_EQ(data().CurHp, data().HP.hp);
    EXPECT_EQ(player()->Hp_text->text(), data().HP.hp.ToString() + "/" + data().HP.hp.ToString());
}

TEST_F(FighterStates, ABossWinReportsTheStageAndClearsItsStatistics) {
    auto& pm = PlayerManager::instance();
    pm.ClickCount_Boss = 17;
    pm.Collect_Coin = BigInt(150000);
    pm.LevelUp_boss();
    const auto& events = eng::platform::Analytics::instance().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Stage");
    // The whole text is compared, so the order of the keys and the kind of each value count too:
    // 150000 collected coins are sent as the string "150.0", while the boss taps are the number
    // 17.
    EXPECT_EQ(events.back().params.toJson().dump(),
              R"({"stageID":1,"killcount":0,"clickCount":0,"bossClickCount":17,"collectCoinCount":0,)"
              R"("coin":"150.0","skinID":0,"fansCount":0})");
    EXPECT_EQ(pm.Collect_Coin, BigInt::zero);
    EXPECT_EQ(pm.ClickCount_Boss, 17) << "the boss taps stay until the next boss fight";
}

// Whatever view a popup opens over, its closing leaves the duel seen from the normal view.
TEST_F(FighterStates, APopupOverTheFlightsViewClosesBackToTheNormalView) {
    eng::GameObject* cam = eng::Camera::main()->gameObject();
    const eng::GameObject* normal = CtrCamer::instance()->pos_Camer.get();
    auto expectNormal = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(cam->parent(), normal);
        const eng::Quat turn = cam->transform().localRotation();
        // The absolute value is needed because a quaternion and its negative are the same turn; w
        // near 1 or -1 means no rotation against the parent.
        EXPECT_NEAR(std::abs(turn.w), 1.0f, 1e-4f) << turn.x << " " << turn.y << " " << turn.z;
    };
    for (int popup = 0; popup < 2; ++popup) {
        // Each round begins from the flight's view again, so the second popup is not tested from
        // the view that the first one restored.
        CtrCamer::instance()->ShowFly();
        frame();
        if (popup == 0) {
            MgrUI::instance()->showPopup<PopWin>(true);
            frame();
            MgrUI::instance()->showPopup<PopWin>(false);
        } else {
            MgrUI::instance()->showPopup<PopSetting>(true);
            frame();
            MgrUI::instance()->showPopup<PopSetting>(false);
        }
        frame();
        expectNormal(popup == 0 ? "the win popup" : "the settings");
    }
}

}  // namespace
