/*
 * Checks how the duel camera moves between its places, and how the kept rectangles of labels
 * follow moves, in small scenes built by hand. A shared fixture builds an enemy, the camera's
 * anchors and a main camera, then starts CtrCamer on them. Its tests begin a sweep, a reset or a
 * flight, step the clock with run() or frame(), and read the parent and position of the objects
 * themselves. The label test stands apart: it makes one change at a time and compares a kept
 * rectangle with one worked out anew.
 */
#include "tests/game/SupportFixture.h"

#include "game/data/PlayerManager.h"
#include "game/duel/CtrCamer.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/LabelBand.h"
#include "game/duel/MgrEnemy.h"
#include "engine/world/Camera.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Text.h"

#include <functional>
#include <utility>

namespace {

// World positions pass through the parents' rotations, so they are compared within this distance;
// the camera's local position under an anchor is compared exactly.
constexpr float kNear = 1e-3f;

struct CameraTest : support::World {
    eng::GameObject* anchor = nullptr;
    eng::GameObject* cam = nullptr;
    eng::GameObject* enemy = nullptr;
    eng::GameObject* flyAnchor = nullptr;

    // The scene is complete before Init: the anchors are found by name, and curEnemy names the
    // enemy that the sweep moves. The anchor has a position and a tilt of its own, so a camera
    // left at the world's origin, or never turned, cannot pass for one that has come home.
    void SetUp() override {
        World::SetUp();
        eng::GameObject* root = make("Root");
        eng::GameObject* enemies = make("Enemy", root);
        auto* mgr = enemies->addComponent<MgrEnemy>();
        enemy = make("model", enemies);
        mgr->curEnemy = enemy->addComponent<CtrEnemyNew>();
        anchor = make("pos_Camer", root);
        anchor->transform().setLocalPosition({1, 6, -10});
        anchor->transform().setLocalEulerAngles({20, 10, 0});
        make("pos_Camer_pop", root)->transform().setLocalPosition({0, 20, -20});
        // Unlike the other two anchors this one has no parent, so the lookup test covers both
        // nested and top-level objects.
        flyAnchor = make("pos_camer_boss");
        flyAnchor->transform().setLocalPosition({-9, 11, -14});
        cam = make("Main Camera", anchor);
        cam->setTag("MainCamera");
        cam->addComponent<eng::Camera>();
        CtrCamer::instance()->Init(nullptr);
    }
    CtrCamer& camer() { return *CtrCamer::instance(); }
    eng::Vec3 camPos() const { return cam->transform().position(); }
    eng::Vec3 enemyAt() const { return enemy->transform().localPosition(); }

    // The local checks catch a camera that is back under the anchor but kept an offset or a turn.
    void expectAtAnchor() {
        EXPECT_EQ(cam->parent(), anchor);
        EXPECT_EQ(cam->transform().localPosition(), (eng::Vec3{0, 0, 0}));
        EXPECT_EQ(cam->transform().localRotation(), eng::Quat::identity());
        EXPECT_LT(eng::Vec3::distance(camPos(), anchor->transform().position()), kNear);
    }
};

TEST_F(CameraTest, TheAnchorsAreFoundByNameWhereverTheySit) {
    EXPECT_EQ(camer().pos_Camer.get(), anchor);
    EXPECT_EQ(camer().pos_Camer_pop.get(), engine->find("Root/pos_Camer_pop"));
    EXPECT_EQ(camer().pos_camer_boss.get(), engine->find("pos_camer_boss"));
}

TEST_F(CameraTest, TheSweepEndsOnTheLastPointFacingTheDesk) {
    bool ended = false;
    camer().ShowKoBoss().onComplete([&] { ended = true; });
    // Half of the two-second sweep. The enemy starts after this first second and needs 0.8 s, so
    // it arrives at 1.8 s; the later checks, at 1.85 s and 2.05 s, fall just after each movement
    // ends.
    run(1.0f);
    EXPECT_FALSE(ended);
    EXPECT_EQ(enemyAt(), (eng::Vec3{0, 0, 0})) << "the enemy waits a second";
    eng::Vec3 mid = camPos();
    EXPECT_GT(eng::Vec3::distance(mid, CtrCamer::pathPoints.back()), 1.0f);
    // Facing the look-at point all the way, not only at the end.
    eng::Vec3 toDesk = (CtrCamer::lookAtPoint - mid).normalized();
    // The dot product of two unit vectors is the cosine of the angle between them: 0.999 allows
    // about 2.6 degrees on the way, 0.9999 at the end about 0.8.
    EXPECT_GT(cam->transform().forward().dot(toDesk), 0.999f);

    run(0.85f);
    EXPECT_LT(eng::Vec3::distance(enemyAt(), {0.5f, 0, -2.5f}), kNear) << "then closes in over 0.8 s";
    run(0.2f);
    EXPECT_TRUE(ended);
    EXPECT_LT(eng::Vec3::distance(camPos(), CtrCamer::pathPoints.back()), kNear);
    toDesk = (CtrCamer::lookAtPoint - camPos()).normalized();
    EXPECT_GT(cam->transform().forward().dot(toDesk), 0.9999f);

    // It stays there until it is sent back.
    run(1.0f);
    EXPECT_LT(eng::Vec3::distance(camPos(), CtrCamer::pathPoints.back()), kNear);
    camer().restCamera();
    expectAtAnchor();
}

TEST_F(CameraTest, ASecondSweepStopsTheFirstAndRunsItsFullTwoSeconds) {
    int firstEnded = 0, secondEnded = 0;
    camer().ShowKoBoss().onComplete([&] { ++firstEnded; });
    run(1.5f);
    camer().ShowKoBoss().onComplete([&] { ++secondEnded; });
    // This is 3.4 s after the first start, when the first sweep would long have ended, but only
    // 1.9 s into the second. The next 0.15 s takes the second one past its two seconds.
    run(1.9f);
    EXPECT_EQ(firstEnded, 0) << "stopped without completing";
    EXPECT_EQ(secondEnded, 0);
    run(0.15f);
    EXPECT_EQ(secondEnded, 1);
    EXPECT_LT(eng::Vec3::distance(camPos(), CtrCamer::pathPoints.back()), kNear);
}

// The first count is read right after the ResetCamera call, before a frame. The second is a
// running total about a tenth of a second later, so 1 and 2 mean one more pulse, not two more.
struct ResetCase {
    bool vibration;
    int pulsesAtOnce, pulsesLater;
};

struct CameraResetTest : CameraTest, ::testing::WithParamInterface<ResetCase> {};

TEST_P(CameraResetTest, TheResetVibratesShakesAndEndsOnTheAnchor) {
    PlayerManager::instance().SetIsVibbation(GetParam().vibration);
    camer().ShowKoBoss();
    // Lets the sweep finish, so the reset starts from its last point, far enough from the anchor
    // for the distance check below to tell the shake from the return.
    run(2.1f);
    bool sequenceDone = false;
    camer().ResetCamera().onComplete([&] { sequenceDone = true; });
    EXPECT_EQ(engine->haptics().count(), GetParam().pulsesAtOnce);
    frame();
    EXPECT_TRUE(sequenceDone) << "the caller's action does not wait for the shake";
    run(0.1f);
    EXPECT_EQ(engine->haptics().count(), GetParam().pulsesLater);
    EXPECT_GT(eng::Vec3::distance(camPos(), anchor->transform().position()), 1.0f) << "the shake comes first";
    enemy->transform().setLocalPosition({3, 1, 2});  // where the caller's flight has taken it
    // About 0.45 s after the reset began, the camera must be home. The further second below gives
    // a leftover movement of the enemy time to show.
    run(0.35f);
    expectAtAnchor();
    EXPECT_EQ(engine->haptics().count(), GetParam().pulsesLater);
    run(1.0f);
    EXPECT_EQ(enemyAt(), (eng::Vec3{3, 1, 2})) << "once the caller's action has run, the enemy is its own";
}

TEST_F(CameraTest, TheFlightKeepsItsViewThroughTheResetsShakeAndGivesItBackOnlyFromThere) {
    camer().ShowKoBoss();
    run(2.1f);
    camer().ResetCamera();
    frame();
    camer().ShowFly();  // the flight starts as the reset's sequence completes
    // This outlasts the shake, which the reset test expects to be over within about 0.45 s, so the
    // shake ends while the flight holds the camera.
    run(0.6f);
    EXPECT_EQ(cam->parent(), flyAnchor) << "the reset's shake ended without taking the camera back";
    EXPECT_EQ(cam->transform().localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_LT(eng::Vec3::distance(camPos(), flyAnchor->transform().position()), kNear);
    camer().EndFly();
    expectAtAnchor();

    // A popup that took the camera during the flight keeps it.
    camer().ShowFly();
    eng::GameObject* pop = engine->find("Root/pos_Camer_pop");
    cam->setParent(pop, false);
    // EndFly takes the camera home from the flight's anchor, but here its parent is the popup's
    // anchor, so the call must leave it alone.
    camer().EndFly();
    EXPECT_EQ(cam->parent(), pop);
}

INSTANTIATE_TEST_SUITE_P(Vibration, CameraResetTest,
                         ::testing::Values(ResetCase{true, 1, 2}, ResetCase{false, 0, 0}));

}  // namespace

// A label's place is kept while nothing above it moves: each change must give the rect a fresh
// look gives, and a place kept for one text never serves another.
struct LabelPlaceTest : support::World {};

TEST_F(LabelPlaceTest, AKeptPlaceGivesTheFreshRectAfterEveryMove) {
    eng::GameObject* camera = make("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<eng::Camera>();
    eng::GameObject* root = make("coin");
    eng::GameObject* label = make("label", root);
    label->transform().setLocalPosition({0, 0, 20});
    auto* text = label->addComponent<eng::Text>();
    text->setText("12.5K");
    eng::GameObject* otherObject = make("other");
    otherObject->transform().setLocalPosition({3, 1, 15});
    auto* other = otherObject->addComponent<eng::Text>();
    other->setText("7");

    // The moves add up: none is undone, so each starts from the scene the last one left. They
    // cover the label's own place, its parent's position, scale and turn, a change of parent, and
    // the camera.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"nothing", [] {}},
        {"the label rises", [&] { label->transform().setLocalPosition({0, 2, 20}); }},
        {"the pickup moves", [&] { root->transform().setLocalPosition({1, 0, 5}); }},
        {"the pickup grows", [&] { root->transform().setLocalScale({2, 2, 2}); }},
        {"the pickup turns", [&] { root->transform().setLocalEulerAngles({0, 10, 0}); }},
        {"the label goes under another object", [&] { label->setParent(otherObject, false); }},
        {"the camera moves", [&] { camera->transform().setLocalPosition({0, 0, -5}); }},
    };
    // One kept place serves the whole loop. It is empty for the first row; afterwards it holds the
    // place from before the move, so a stale answer would differ from the fresh one.
    LabelBand::Placed kept;
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        move();
        // Called without a kept place, this gives the yardstick for the call below.
        const auto fresh = LabelBand::worldTextRect(*text);
        const auto seen = LabelBand::worldTextRect(*text, kept);
        ASSERT_TRUE(fresh && seen);
        EXPECT_EQ(*seen, *fresh);
    }
    // The kept place still belongs to the first text, which by now sits under this very object, so
    // the call must notice that it is asked about another text.
    const auto seenOther = LabelBand::worldTextRect(*other, kept);
    ASSERT_TRUE(seenOther);
    EXPECT_EQ(*seenOther, *LabelBand::worldTextRect(*other));
}
