/*
 * Checks ray queries against colliders, the camera's projection and its inverse, and the loading
 * of both kinds of component from JSON. Objects are placed in a fresh engine so that each expected
 * distance follows from simple geometry, and the static queries then find them without being
 * handed that engine. The camera tests tie the two halves together: a world point is projected to
 * the screen, and the ray back through that spot must meet it again.
 */
#include "engine/world/BoxCollider.h"
#include "engine/world/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/EngineComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Physics.h"
#include "engine/world/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "tests/support/CanvasHeight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

using namespace eng;

namespace {

// Each test gets its own engine, so colliders left by one test cannot stop a ray in another.
struct WorldTest : ::testing::Test {
    Engine engine;

    // The position is local to the parent when one is given. The box keeps its default size, one
    // unit a side, so a root box at z = 5 has its front face at 4.5.
    BoxCollider* box(const char* name, Vec3 at, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        o->transform().setLocalPosition(at);
        return o->addComponent<BoxCollider>();
    }
    SphereCollider* sphere(const char* name, Vec3 at, float radius) {
        GameObject* o = engine.createObject(name);
        o->transform().setLocalPosition(at);
        auto* s = o->addComponent<SphereCollider>();
        s->setRadius(radius);
        return s;
    }
};

const Ray kAlongZ({0, 0, 0}, {0, 0, 1});

TEST_F(WorldTest, StackedBoxesNearestAndAllHitsInDistanceOrder) {
    // Made far to near so that scene order cannot pass for distance order.
    BoxCollider* far = box("far", {0, 0, 15});
    BoxCollider* mid = box("mid", {0, 0, 10});
    BoxCollider* nearest = box("near", {0, 0, 5});
    nearest->gameObject()->setTag("coin");

    auto hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearest);
    EXPECT_EQ(hit->gameObject, nearest->gameObject());
    EXPECT_EQ(hit->collider->tag(), "coin");
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);

    auto all = Physics::raycastAll(kAlongZ);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, nearest);
    EXPECT_EQ(all[1].collider, mid);
    EXPECT_EQ(all[2].collider, far);
    EXPECT_FLOAT_EQ(all[2].distance, 14.5f);

    // The front faces lie at 4.5, 9.5 and 14.5, so a reach of 10 takes in two of them and a reach
    // of 4 none.
    EXPECT_EQ(Physics::raycastAll(kAlongZ, 10).size(), 2u);
    EXPECT_FALSE(Physics::raycast(kAlongZ, 4));
    EXPECT_FALSE(Physics::raycast(Ray({0, 0, 0}, {0, 0, -1})));
    // A height of 0.6 passes just over the half-height of 0.5.
    EXPECT_FALSE(Physics::raycast(Ray({0, 0.6f, 0}, {0, 0, 1})));
}

TEST_F(WorldTest, EqualDistancesGoInSceneOrderNotTheOrderCollidersWoke) {
    GameObject* first = engine.createObject("first");
    GameObject* second = engine.createObject("second");
    // Colliders added under an inactive object wake when it is activated, which here happens after
    // the other root's box is already awake. All three front faces end up at 4.5, leaving scene
    // order as the tie-break: a parent, then its child, then the next root.
    first->setActive(false);
    // Woken last, yet first in the scene; its child comes after it, the later root after both.
    BoxCollider* late = box("lateChild", {0, 0, 5}, second);
    BoxCollider* child = box("child", {0, 0, 0}, first);
    auto* own = first->addComponent<BoxCollider>();
    first->transform().setLocalPosition({0, 0, 5});
    first->setActive(true);

    auto hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, own);
    auto all = Physics::raycastAll(kAlongZ);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, own);
    EXPECT_EQ(all[1].collider, child);
    EXPECT_EQ(all[2].collider, late);

    // Colliders that sleep or are on their way out are not hit.
    first->setActive(false);
    // Destroying the root also rules out the box on its child, at once and without a tick in
    // between.
    engine.destroy(second);
    EXPECT_FALSE(Physics::raycast(kAlongZ));
}

TEST_F(WorldTest, BoxFollowsParentScaleAndOwnRotation) {
    GameObject* parent = engine.createObject("parent");
    parent->transform().setLocalPosition({0, 0, 10});
    parent->transform().setLocalScale({2, 2, 2});
    // The parent's scale of 2 makes the unit box 2 units wide, and its position puts the centre at
    // z = 10, so the turned corner is met at about 8.586.
    BoxCollider* b = box("box", {0, 0, 0}, parent);
    b->transform().setLocalEulerAngles({0, 45, 0});

    // A 2 x 2 square turned 45 degrees shows its corner, sqrt(2) in front of its centre.
    auto hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10 - std::sqrt(2.0f), 1e-4f);
    // Beyond the unturned half-width, still inside the turned outline.
    EXPECT_TRUE(Physics::raycast(Ray({1.2f, 0, 0}, {0, 0, 1})));
    // The turned outline reaches about 1.414 to the side: 1.2 is within it, 1.5 is not.
    EXPECT_FALSE(Physics::raycast(Ray({1.5f, 0, 0}, {0, 0, 1})));

    // The offset runs along the axis of the box's own turn, so the rotation does not move it
    // sideways and the parent's scale alone doubles it.
    b->setCenter({0, 5, 0});  // local units: 10 world units up
    EXPECT_FALSE(Physics::raycast(kAlongZ));
    EXPECT_TRUE(Physics::raycast(Ray({0, 10, 0}, {0, 0, 1})));
}

TEST_F(WorldTest, SphereHitDistanceScalesWithTheObject) {
    SphereCollider* s = sphere("ball", {0, 0, 10}, 1);
    auto hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, s);
    EXPECT_NEAR(hit->distance, 9, 1e-5f);

    // A hit at 8 needs a radius of 2 along z, although the z scale is 1: the y scale of 2 enlarges
    // the whole sphere instead of stretching it into an ellipsoid.
    s->transform().setLocalScale({1, 2, 1});
    hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-5f);

    // A slanted ray aimed at the centre from 10 units away.
    hit = Physics::raycast(Ray({0, 6, 2}, {0, -6, 8}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8, 1e-4f);
    EXPECT_FALSE(Physics::raycast(Ray({2.5f, 0, 0}, {0, 0, 1})));
}

// A sphere is placed in the world once and kept while nothing moves: after a tap has found it,
// any change to it or to an object above it must move what the next ray meets.
TEST(SpherePlacement, ARayMeetsTheSphereWhereItIsAfterItOrAnythingAboveItChanges) {
    struct Case {
        const char* what;
        // The change receives all four objects, so one table can alter the ball itself, either
        // ancestor or the parent link.
        std::function<void(GameObject& grand, GameObject& parent, SphereCollider& ball, GameObject& other)> change;
        Ray ray;
        float distance;  // where that ray now meets the ball
    };
    const Case cases[] = {
        {"the parent moves", [](GameObject&, GameObject& p, SphereCollider&, GameObject&) {
             p.transform().setLocalPosition({5, 0, 0});
         }, Ray({5, 0, 0}, {0, 0, 1}), 9},
        {"the grandparent grows", [](GameObject& g, GameObject&, SphereCollider&, GameObject&) {
             // Scale reaches both placement and size: the centre goes from 10 to 20 and the radius
             // from 1 to 2, giving 20 - 2 = 18.
             g.transform().setLocalScale({2, 2, 2});
         }, Ray({0, 0, 0}, {0, 0, 1}), 18},
        {"the parent turns", [](GameObject&, GameObject& p, SphereCollider&, GameObject&) {
             // A quarter turn about y carries the ball from +z to +x, so the ray has to look along
             // x.
             p.transform().setLocalRotation(Quat::euler({0, 90, 0}));
         }, Ray({0, 0, 0}, {1, 0, 0}), 9},
        {"the parent turns by its angles", [](GameObject&, GameObject& p, SphereCollider&, GameObject&) {
             p.transform().setLocalEulerAngles({0, 90, 0});
         }, Ray({0, 0, 0}, {1, 0, 0}), 9},
        {"the ball goes under another parent", [](GameObject&, GameObject&, SphereCollider& b, GameObject& o) {
             // With false the ball keeps its local position, so it moves from (0, 0, 10) to (0, 5,
             // 10) under the other parent.
             b.gameObject()->setParent(&o, false);
         }, Ray({0, 5, 0}, {0, 0, 1}), 9},
        {"the ball's radius grows", [](GameObject&, GameObject&, SphereCollider& b, GameObject&) {
             b.setRadius(3);
         }, Ray({0, 0, 0}, {0, 0, 1}), 7},
        {"the ball's centre moves", [](GameObject&, GameObject&, SphereCollider& b, GameObject&) {
             // The offset adds to the object's position: 10 + 2 - 1 = 11.
             b.setCenter({0, 0, 2});
         }, Ray({0, 0, 0}, {0, 0, 1}), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        GameObject* grand = engine.createObject("grand");
        GameObject* parent = engine.createObject("parent", grand);
        GameObject* other = engine.createObject("other");
        other->transform().setLocalPosition({0, 5, 0});
        GameObject* ballObject = engine.createObject("ball", parent);
        ballObject->transform().setLocalPosition({0, 0, 10});
        auto* ball = ballObject->addComponent<SphereCollider>();
        ball->setRadius(1);
        // This first ray must come before the change. It makes the engine work out the placement,
        // and without it a stale placement could not show up afterwards.
        auto before = Physics::raycast(kAlongZ);
        ASSERT_TRUE(before);
        EXPECT_NEAR(before->distance, 9, 1e-4f);
        c.change(*grand, *parent, *ball, *other);
        auto hit = Physics::raycast(c.ray);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // Cases that reuse the first ray still hit the ball at a new distance. In the others the
        // ball has left that line, so the old ray must now miss, which proves that nothing stayed
        // behind at the old place.
        const bool stillOnTheOldRay = c.ray.origin == kAlongZ.origin && c.ray.direction == kAlongZ.direction;
        if (!stillOnTheOldRay) {
            EXPECT_FALSE(Physics::raycast(kAlongZ));
        }
    }
}

TEST_F(WorldTest, InactiveDisabledAndDoomedCollidersAreNotHit) {
    GameObject* holder = engine.createObject("holder");
    BoxCollider* inChild = box("child", {0, 0, 3}, holder);
    BoxCollider* own = box("own", {0, 0, 5});
    BoxCollider* disabled = box("disabled", {0, 0, 7});
    BoxCollider* doomed = box("doomed", {0, 0, 9});
    BoxCollider* back = box("back", {0, 0, 11});

    // Four ways of being out of play, each nearer than the box at 11: an inactive parent, an
    // inactive object, a disabled component and a pending destruction. If one of them still
    // counted, it would be the first hit.
    holder->setActive(false);
    own->gameObject()->setActive(false);
    disabled->setEnabled(false);
    engine.destroy(doomed->gameObject());

    auto hit = Physics::raycast(kAlongZ);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, back);
    EXPECT_EQ(Physics::raycastAll(kAlongZ).size(), 1u);

    // Waking the parent brings back the child's box at z = 3, now the nearest.
    holder->setActive(true);
    EXPECT_EQ(Physics::raycast(kAlongZ)->collider, inChild);
}

// Adds a tagged camera 10 units behind the origin, looking along +z with a 60 degree vertical
// field of view, so the origin sits at depth 10 in the middle of the screen.
struct CameraTest : WorldTest {
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* o = engine.createObject("Main Camera");
        o->setTag("MainCamera");
        o->transform().setLocalPosition({0, 0, -10});
        cam = o->addComponent<Camera>();
        cam->setFieldOfView(60);
    }
};

TEST_F(CameraTest, WorldToScreenOfPointsInFront) {
    Vec3 centre = cam->worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 375, 1e-3f);
    EXPECT_NEAR(centre.y, 667, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-5f);

    // tan(30 deg) * 10 = 5.7735 world units from the centre to the top edge at depth 10.
    Vec3 top = cam->worldToScreenPoint({0, 5.7735027f, 0});
    EXPECT_NEAR(top.x, 375, 1e-2f);
    EXPECT_NEAR(top.y, 0, 1e-2f);
    // The right edge is as far out as the aspect 750 / 1334 says; +x is to the right.
    Vec3 right = cam->worldToScreenPoint({5.7735027f * 750 / 1334, 0, 0});
    EXPECT_NEAR(right.x, 750, 1e-2f);
    EXPECT_NEAR(right.y, 667, 1e-2f);
    // Screen y grows downwards, so a point below the centre gets a larger y.
    Vec3 below = cam->worldToScreenPoint({0, -1, 0});
    EXPECT_GT(below.y, 667);
}

TEST_F(CameraTest, PointBehindTheCameraHasNoPositiveDepth) {
    EXPECT_LT(cam->worldToScreenPoint({0, 0, -20}).z, 0);
    // This point lies in the camera's own plane, at depth zero, where a perspective divide has no
    // meaning; callers can tell by a z that is not positive.
    EXPECT_LE(cam->worldToScreenPoint({3, 1, -10}).z, 0);

    cam->transform().setLocalEulerAngles({0, 180, 0});  // now facing -Z
    EXPECT_GT(cam->worldToScreenPoint({0, 0, -20}).z, 0);
    EXPECT_LT(cam->worldToScreenPoint({0, 0, 0}).z, 0);
}

TEST_F(CameraTest, ScreenPointRayHitsWhatWasProjectedThere) {
    // A turned, raised camera, so that position and rotation both matter.
    cam->transform().setLocalPosition({6, 4, -8});
    cam->transform().lookAt({0, 1, 0});
    const Vec3 targets[] = {{0, 1, 0}, {1.5f, 2, 0.5f}, {-2, 0, 1}};
    for (Vec3 target : targets) {
        SphereCollider* s = sphere("target", target, 0.05f);
        Vec3 screen = cam->worldToScreenPoint(target);
        ASSERT_GT(screen.z, 0);
        Ray ray = cam->screenPointToRay({screen.x, screen.y});
        auto hit = Physics::raycast(ray);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, s);
        // The ray is aimed at the sphere's centre but stops at its surface, so the hit lies one
        // radius, 0.05, from the target.
        EXPECT_NEAR(Vec3::distance(hit->point, target), 0.05f, 1e-3f);
        // The sphere must go before the next target is made, or it could stand in the way of the
        // next ray.
        engine.destroy(s->gameObject());
        engine.scene().flushDestroyed();
    }
}

TEST_F(CameraTest, ATallerOrSquatterScreenKeepsTheHorizontalViewAndSeesMoreOrLessAboveAndBelow) {
    cam->transform().setLocalPosition({1, 3, -9});
    cam->transform().lookAt({0, 1, 0});
    const Vec3 points[] = {{0, 1, 0}, {1.5f, 2.5f, 0.5f}, {-2, -0.5f, 1}};
    Vec3 reference[3];
    // The reference has to be taken before the loop changes the canvas height, since the later
    // results are compared with it.
    for (int i = 0; i < 3; ++i) reference[i] = cam->worldToScreenPoint(points[i]);
    for (float height : {Canvas::kMinHeight, 1623.0f, Canvas::kMaxHeight}) {
        SCOPED_TRACE(height);
        CanvasHeight shape(height);
        for (int i = 0; i < 3; ++i) {
            const Vec3 s = cam->worldToScreenPoint(points[i]);
            // Same place across and the same distance from the middle up or down: the fighters keep their framing.
            EXPECT_NEAR(s.x, reference[i].x, 1e-3f);
            // The middle of the screen shifts with the height, so the offsets from the middle are
            // compared and not the y values themselves.
            EXPECT_NEAR(s.y - height / 2, reference[i].y - Canvas::kHeight / 2, 1e-3f);
            // The ray through that point goes back through the world point.
            const Ray ray = cam->screenPointToRay({s.x, s.y});
            const Vec3 to = points[i] - ray.origin;
            // For a unit direction, the cross product's length is the point's distance from the
            // ray; divided by the distance to the point it is the sine of the angle between them,
            // so the tolerance does not depend on depth.
            EXPECT_NEAR(to.cross(ray.direction).length() / to.length(), 0, 1e-4f);
        }
        // The top and bottom edges at depth 10 lie as far out as the screen's height says.
        const float edge = 5.7735027f * height / Canvas::kHeight;
        // The edge figure holds for a level camera 10 units from the plane z = 0, so the camera is
        // straightened for it and then put back for the next height. At 1623 against 1334 the edge
        // is about 7.02 units out.
        cam->transform().setLocalPosition({0, 0, -10});
        cam->transform().setLocalEulerAngles({0, 0, 0});
        EXPECT_NEAR(cam->worldToScreenPoint({0, edge, 0}).y, 0, 1e-2f);
        EXPECT_NEAR(cam->worldToScreenPoint({0, -edge, 0}).y, height, 1e-2f);
        cam->transform().setLocalPosition({1, 3, -9});
        cam->transform().lookAt({0, 1, 0});
    }
}

TEST_F(CameraTest, MainPrefersActiveTaggedCameraThenAnyActiveOne) {
    GameObject* firstRoot = engine.createObject("Untagged camera");
    Camera* untagged = firstRoot->addComponent<Camera>();
    // The untagged camera now comes first in the scene, so the tag has to win over scene order.
    engine.find("Main Camera")->setSiblingIndex(1);
    EXPECT_EQ(Camera::main(), cam);

    cam->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), untagged);
    untagged->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(WorldSceneSettings, CameraAndCollidersLoadFromSceneEntries) {
    Engine engine;
    // The component names must be registered before the registry can create anything by name.
    registerEngineComponents();
    auto& reg = ComponentRegistry::instance();

    auto camC = reg.create("Camera");
    ASSERT_TRUE(camC);
    // Settings load into a component that is not attached to an object yet.
    camC->load(nlohmann::json::parse(R"({"fieldOfView": 40, "near": 1, "far": 50, "clearFlags": "color",
        "background": "#102030", "fog": {"enabled": true, "color": "#ff0000", "density": 0.2}})"));
    auto* camera = dynamic_cast<Camera*>(camC.get());
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), 1);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 50);
    EXPECT_EQ(camera->clearFlags(), Camera::ClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), Color::rgb8(0x10, 0x20, 0x30));
    EXPECT_TRUE(camera->fog().enabled);
    EXPECT_EQ(camera->fog().color, Color::rgb8(255, 0, 0));
    EXPECT_FLOAT_EQ(camera->fog().density, 0.2f);

    GameObject* o = engine.createObject("coin");
    auto* b = dynamic_cast<BoxCollider*>(o->addComponent(reg.create("BoxCollider")));
    ASSERT_TRUE(b);
    b->load(nlohmann::json::parse(R"({"center": [0, 0, 4], "size": [2, 2, 2], "enabled": true})"));
    // A depth of 2 around z = 4 puts the front face at 3.
    EXPECT_NEAR(Physics::raycast(kAlongZ)->distance, 3, 1e-5f);
    // A malformed entry leaves the settings as they were.
    b->load(nlohmann::json::parse(R"({"center": [1, 2], "size": "big"})"));
    EXPECT_EQ(b->center(), Vec3(0, 0, 4));
    EXPECT_EQ(b->size(), Vec3(2, 2, 2));

    auto* s = dynamic_cast<SphereCollider*>(engine.createObject("ball")->addComponent(reg.create("SphereCollider")));
    ASSERT_TRUE(s);
    s->load(nlohmann::json::parse(R"({"center": [0, 0, 20], "radius": 2})"));
    // The sphere spans z = 18 to 22 behind the box, so a second hit shows that its loaded centre
    // is in use.
    EXPECT_EQ(Physics::raycastAll(kAlongZ).size(), 2u);
}

}  // namespace
