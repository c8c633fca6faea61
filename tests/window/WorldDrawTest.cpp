#include "tests/window/DrawFixture.h"

#include "engine/world/ParticleSystem.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;
using eng::Vec3;
using Primitive = eng::MeshRenderer::Primitive;

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1};

// Compares the channels with each other rather than with fixed values, so a face in shade still
// counts: 230, 26, 26 passes and so does 92, 10, 10. The floor of 60 shuts out near-black pixels,
// where the ratio says little.
bool reddish(Rgb c) { return c.r > 60 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool greenish(Rgb c) { return c.g > 60 && c.g > 2 * c.r && c.g > 2 * c.b; }

Vec2 flat(Vec3 v) { return {v.x, v.y}; }

// The screen box that the corners of an axis-aligned cube of `size` at `centre` project into.
Rect projectedBounds(const eng::Camera& cam, Vec3 centre, float size) {
    // The bounds start inside out, so the first corner replaces both of them.
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the side on x, y and z: i = 5 is the corner at +x, -y,
        // +z. The corners must lie ahead of the camera for their projections to bound the cube.
        Vec3 corner = centre + Vec3{(i & 1 ? 0.5f : -0.5f) * size, (i & 2 ? 0.5f : -0.5f) * size,
                                    (i & 4 ? 0.5f : -0.5f) * size};
        Vec3 p = cam.worldToScreenPoint(corner);
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
    }
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
}

class WorldDrawTest : public DrawTest {
protected:
    // A red "$12" label in the world at `pos`, with a black outline `outline` wide.
    eng::Text* label(const std::string& name, Vec3 pos, float outline = 0) {
        eng::GameObject* obj = engine().createObject(name);
        obj->transform().setLocalPosition(pos);
        auto* t = obj->addComponent<eng::Text>();
        t->setText("$12");
        t->setColor(kRed);
        t->setFontSize(40);
        if (outline > 0) t->setOutline(outline, eng::Color{0, 0, 0, 1});
        return t;
    }
};

TEST_F(WorldDrawTest, ABoxIsDrawnWhereTheCameraPutsItAndNowhereElse) {
    eng::Camera* cam = camera({0, 0, -10});
    eng::GameObject* rig = engine().createObject("Rig");
    rig->transform().setLocalPosition({1, 0, 0});
    box("Box", {1, 1, 0}, {1, 1, 1}, kRed, rig);  // at (2, 1, 0) in the world
    window::Capture f = draw();

    Vec3 centre = cam->worldToScreenPoint({2, 1, 0});
    EXPECT_TRUE(reddish(at(f, flat(centre)))) << at(f, flat(centre));
    // The box stands off centre, so a picture flipped left to right would put it at this point.
    EXPECT_TRUE(isBackground(at(f, {750 - centre.x, centre.y}))) << "the box was drawn mirrored";

    Rect bounds = projectedBounds(*cam, {2, 1, 0}, 1);
    // Two pixels more on each side allow for rounding at the edges.
    Rect grown{bounds.x - 2, bounds.y - 2, bounds.width + 4, bounds.height + 4};
    auto drawn = [](Rgb c) { return !isBackground(c); };
    long inside = count(f, grown, drawn).first, everywhere = count(f, {0, 0, 750, 1334}, drawn).first;
    // Seen from the side, the cube has a six-cornered outline that leaves two corners of its
    // bounding rect empty, so less than the full area is asked for.
    EXPECT_GT(everywhere, 0.7 * bounds.width * bounds.height) << "too little of the box was drawn";
    EXPECT_EQ(inside, everywhere) << "pixels were drawn outside the box's projection";
}

// A renderer that has drawn the scene before takes a mesh's triangles again
// only while nothing that decides them has changed: after each change its
// picture is the one a renderer seeing the scene for the first time draws.
TEST_F(WorldDrawTest, AShapeOrCameraThatChangesIsDrawnAfreshNotAsTheFrameBefore) {
    eng::Camera* cam = camera({0, 1, -10});
    eng::MeshRenderer* red = box("Red", {-1, 0, 0}, {1, 1, 1}, kRed);
    box("Green", {1.5f, 0, 2}, {1, 2, 1}, kGreen);
    draw();
    draw();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each one starts from the scene that those before it left, and renderer_
    // is kept through them all.
    const Change changes[] = {
        {"moved", [&] { red->transform().setLocalPosition({-0.5f, 0.5f, 0}); }},
        {"turned", [&] { red->transform().setLocalEulerAngles({0, 30, 0}); }},
        {"resized", [&] { red->setSize({1.5f, 0.5f, 1}); }},
        {"recoloured", [&] { red->setColor({0.2f, 0.3f, 0.9f, 1}); }},
        {"camera moved", [&] { cam->transform().setLocalPosition({0.5f, 1, -9}); }},
        {"camera turned", [&] { cam->transform().setLocalEulerAngles({5, -4, 0}); }},
        {"fog", [&] { cam->setFog({true, Color{0.8f, 0.8f, 0.9f, 1}, 0.05f}); }},
        {"thicker fog", [&] { cam->setFog({true, Color{0.8f, 0.8f, 0.9f, 1}, 0.12f}); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        renderer_->invalidate();
        window::Capture kept = draw();
        // A renderer made here has nothing from earlier frames, so its picture of the same scene
        // is the measure for the kept one.
        window::FrameRenderer fresh(display_.renderer());
        fresh.draw(engine(), display_.view());
        window::Capture want;
        // Captured before present(), because SDL does not promise that the back buffer keeps its
        // contents afterwards.
        ASSERT_TRUE(display_.capture(want));
        display_.present();
        long differ = 0;
        for (size_t i = 0; i < want.pixels.size(); ++i) differ += kept.pixels[i] != want.pixels[i];
        EXPECT_EQ(differ, 0) << "pixels still drawn as the frame before";
        draw();  // the next frame takes the changed triangles again
    }
}

TEST_F(WorldDrawTest, ShapesBehindTheCameraDrawNothingAndAFloorUnderItStaysBelowTheHorizon) {
    camera({0, 0, 0});
    box("Behind", {0, 0, -5}, {2, 2, 2}, kRed);
    // A floor reaching from far behind the camera to far ahead of it.
    eng::MeshRenderer* floor = shape("Floor", Primitive::Quad, {0, -1, 0}, {100, 100, 1}, kGreen);
    // The turn lays the upright quad flat. It then reaches from z = -50 to 50 at y = -1, through
    // the plane of the camera, where a projection without clipping would divide by zero or flip
    // points over.
    floor->transform().setLocalEulerAngles({90, 0, 0});
    window::Capture f = draw();

    // The area ends at 660, a few pixels above the horizon at 667, so rounding there does not
    // matter.
    EXPECT_EQ(share(f, {0, 0, 750, 660}, [](Rgb c) { return !isBackground(c); }), 0)
        << "something was drawn above the horizon";
    EXPECT_GT(share(f, {0, 1000, 750, 334}, greenish), 0.99) << "the floor under the camera is missing";
    EXPECT_EQ(share(f, {0, 0, 750, 1334}, reddish), 0) << "the box behind the camera was drawn";
}

TEST_F(WorldDrawTest, NearerShapesCoverFartherOnesWhateverTheOrderTheyWereMade) {
    eng::Camera* cam = camera({0, 0, -10});
    // The near box is made first, so painting in order of creation would hide it under the far
    // one.
    box("Near", {0, 0, 0}, {1, 1, 1}, kRed);
    box("Far", {0, 0, 5}, {6, 6, 1}, kGreen);
    window::Capture f = draw();

    EXPECT_TRUE(reddish(at(f, flat(cam->worldToScreenPoint({0, 0, 0})))));
    // The point lies on the far box's front face, at z = 5 - 0.5, and far enough out that the near
    // box does not cover it.
    EXPECT_TRUE(greenish(at(f, flat(cam->worldToScreenPoint({2, 2, 4.5f})))));
}

TEST_F(WorldDrawTest, WhatStandsOnAWideFloorIsDrawnOverItAndTheFloorHasNoHoles) {
    // The duel's kind of view: from above and behind, over a floor reaching past the screen's edges.
    eng::Camera* cam = camera({8.4f, 7.5f, -11.3f});
    cam->transform().setLocalEulerAngles({24, -20, 0});
    box("Floor", {4.5f, -0.05f, 0}, {40, 0.1f, 40}, Color{0.37f, 0.43f, 0.5f, 1});
    // Small things lying on it, near the camera and far from it.
    const Vec3 spots[] = {{5, 0.3f, -2}, {3, 0.3f, -1}, {7, 0.3f, 1}, {4.5f, 0.3f, 4}, {2, 0.3f, 8}};
    // Half the size equals the height of the centre, 0.3, so the cubes rest on the floor's top,
    // which is at y = 0.
    for (Vec3 at : spots) box("Coin", at, {0.6f, 0.6f, 0.6f}, kRed);
    window::Capture f = draw();

    for (Vec3 at : spots) {
        Vec2 p = flat(cam->worldToScreenPoint(at));
        // The call names its class because the loop variable at hides the method of that name.
        EXPECT_TRUE(reddish(DrawTest::at(f, p))) << "hidden by the floor at " << at.x << ", " << at.z;
    }
    // Below the floor's far edge the background never shows through.
    float edge = cam->worldToScreenPoint({4.5f, 0, 20}).y;
    // The floor is 40 deep about z = 0, so its far edge is at 20. The area starts 20 pixels below
    // that edge and runs to the bottom of the screen.
    EXPECT_EQ(count(f, {0, edge + 20, 750, 1334 - edge - 20}, isBackground).first, 0);
}

TEST_F(WorldDrawTest, AMatLaidOnAFloorShowsWholeUpToItsEdges) {
    // A thin mat on a wide floor, both turned so that their edges and the floor's diagonal
    // cross the depth slices the renderer cuts them into aslant.
    eng::Camera* cam = camera({8.4f, 7.5f, -11.3f});
    cam->transform().setLocalEulerAngles({24, -20, 0});
    eng::MeshRenderer* floor = box("Floor", {4.5f, -0.05f, 0}, {40, 0.1f, 40}, Color{0.37f, 0.43f, 0.5f, 1});
    // The mat's underside, 0.02 - 0.02, lies exactly in the plane of the floor's top, and its own
    // top is just 0.04 higher. So small an offset makes the drawing order matter.
    eng::MeshRenderer* mat = box("Mat", {4.5f, 0.02f, 0}, {10, 0.04f, 5.5f}, kRed);
    for (float turn : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f, 125.0f, 150.0f}) {
        SCOPED_TRACE("turned " + std::to_string(turn));
        floor->transform().setLocalEulerAngles({0, turn, 0});
        mat->transform().setLocalEulerAngles({0, 25 + turn, 0});
        window::Capture f = draw();
        // Points over the whole top of the mat in view, a little in from its edges.
        const eng::Mat4 world = mat->transform().worldMatrix();
        int missing = 0;
        for (float u = -0.46f; u <= 0.46f; u += 0.02f)
            for (float v = -0.46f; v <= 0.46f; v += 0.02f) {
                // u and v are shares of the mat's length and width: 0.46 is 4.6 of the half length
                // 5. The local height 0.02 is the mat's top face, and the world matrix adds the
                // turn and the position.
                Vec3 p = cam->worldToScreenPoint(world.transformPoint({u * 10, 0.02f, v * 5.5f}));
                // Points off the screen or within two pixels of its border are passed over, as a
                // turned mat can reach beyond the view.
                if (Rect({2, 2, 746, 1330}).contains(flat(p)) && !reddish(DrawTest::at(f, flat(p)))) ++missing;
            }
        EXPECT_EQ(missing, 0) << "the floor shows through the mat";
    }
}

TEST_F(WorldDrawTest, FacesTurnedDifferentlyToTheLightAreShadedDifferently) {
    eng::Camera* cam = camera({0, 0, -10});
    eng::MeshRenderer* b = box("Box", {0, 0, 0}, {2, 2, 2}, Color{0.8f, 0.8f, 0.8f, 1});
    b->transform().setLocalEulerAngles({0, 45, 0});
    window::Capture f = draw();

    // Turned by 45 degrees, the box points an edge at the camera. The two points lie just inside
    // it, one on either side of that edge, so the camera sees a different face before each.
    Rgb left = at(f, flat(cam->worldToScreenPoint({-0.6f, 0, -0.6f})));
    Rgb right = at(f, flat(cam->worldToScreenPoint({0.6f, 0, -0.6f})));
    EXPECT_FALSE(isBackground(left));
    EXPECT_FALSE(isBackground(right));
    // The difference is taken without its sign, since the test does not care which face is the
    // brighter.
    EXPECT_GT(std::abs(left.brightness() - right.brightness()), 60) << left << " and " << right;
}

TEST_F(WorldDrawTest, ABoxShowsTheFacesTurnedToTheCameraWithTheTopLitFromAbove) {
    // Seen from above and in front: the top and the front face show, not the
    // bottom and back ones behind them, and the light comes from overhead.
    eng::Camera* cam = camera({0, 4, -8});
    cam->transform().lookAt({0, 0, 0});
    box("Box", {0, 0, 0}, {2, 2, 2}, Color{0.8f, 0.8f, 0.8f, 1});
    window::Capture f = draw();

    Rgb top = at(f, flat(cam->worldToScreenPoint({0, 1, 0})));
    Rgb front = at(f, flat(cam->worldToScreenPoint({0, 0, -1})));
    EXPECT_FALSE(isBackground(top));
    EXPECT_FALSE(isBackground(front));
    EXPECT_GT(top.brightness(), front.brightness() + 45) << top << " on top, " << front << " in front";
}

TEST_F(WorldDrawTest, AMirroredShapeShowsItsOutsideLitAsTheUnmirroredOne) {
    // A negative scale turns the triangles' winding round: the faces shown and their light must not change.
    eng::Camera* cam = camera({0, 0, -6});
    const Vec3 spots[] = {{-0.5f, 0.5f, -0.8f}, {0.5f, -0.5f, -0.8f}, {0, 0, -1}, {0.4f, 0.4f, -0.8f}};
    for (Primitive p : {Primitive::Box, Primitive::Cylinder, Primitive::Sphere}) {
        eng::MeshRenderer* m = shape("Shape", p, {0, 0, 0}, {2, 2, 2}, Color{0.8f, 0.8f, 0.8f, 1});
        window::Capture plain = draw();
        // These shapes are symmetrical about x = 0, so mirroring leaves them in the same space and
        // the same spot can be compared in both pictures. If the winding were not corrected, inner
        // faces would show, or the light would fall on the wrong side.
        m->transform().setLocalScale({-1, 1, 1});
        window::Capture mirrored = draw();
        for (const Vec3& spot : spots) {
            Rgb a = at(plain, flat(cam->worldToScreenPoint(spot))), b = at(mirrored, flat(cam->worldToScreenPoint(spot)));
            EXPECT_FALSE(isBackground(a)) << static_cast<int>(p);
            EXPECT_NEAR(a.brightness(), b.brightness(), 8) << static_cast<int>(p) << ": " << a << " and " << b;
        }
        // The shapes share one position, so the finished one is switched off before the next is
        // drawn.
        m->gameObject()->setActive(false);
    }
}

TEST_F(WorldDrawTest, FogFadesDistantShapesTowardItsColour) {
    eng::Camera* cam = camera({0, 0, -40});
    box("Box", {0, 0, 0}, {4, 4, 4}, kRed);
    Vec2 centre = flat(cam->worldToScreenPoint({0, 0, -2}));
    Rgb clear = at(draw(), centre);
    cam->setFog({true, Color::white(), 0.03f});
    Rgb foggy = at(draw(), centre);

    EXPECT_TRUE(reddish(clear)) << clear;
    // Green tells the fog best: the red box has little of it and white fog adds much. The check
    // after this one makes sure that some of the box's own red remains.
    EXPECT_GT(foggy.g, clear.g + 60) << "the fog did not lighten " << clear << " toward white: " << foggy;
    EXPECT_GT(foggy.r, foggy.g) << "the far box vanished in the fog altogether";
}

TEST_F(WorldDrawTest, TheSkyIsDeepOverheadAndPaleAtTheHorizonWhileAPlainBackgroundIsOneColour) {
    eng::Camera* cam = camera({0, 0, 0});
    window::Capture plain = draw();
    EXPECT_TRUE(isBackground(at(plain, {10, 10})));
    EXPECT_TRUE(isBackground(at(plain, {740, 1320})));

    cam->setClearFlags(eng::Camera::ClearFlags::Sky);
    window::Capture sky = draw();
    // The camera looks level, so y = 660 is sky just above the horizon and y = 5 is the highest
    // part in view.
    Rgb top = at(sky, {375, 5}), horizon = at(sky, {375, 660});
    EXPECT_GT(horizon.brightness(), top.brightness() + 60) << top << " above, " << horizon << " at the horizon";
}

TEST_F(WorldDrawTest, APictureOnAQuadShowsTheRightWayRoundAndUnlit) {
    // Four quarters: red top left, blue top right, green bottom left, white bottom right.
    picture("Texture/Quarters", 64, 64, [](int x, int y) -> uint32_t {
        const uint32_t c[2][2] = {{0xffff0000, 0xff0000ff}, {0xff00ff00, 0xffffffff}};
        // Rows count from the top and each quarter is 32 pixels wide: x = 40, y = 10 gives
        // c[0][1], which is blue.
        return c[y / 32][x / 32];
    });
    eng::Camera* cam = camera({0, 0, -10});
    eng::MeshRenderer* q = shape("Backdrop", Primitive::Quad, {0, 0, 0}, {4, 4, 1}, Color::white());
    q->setSprite("Texture/Quarters");
    window::Capture f = draw();

    struct Case {
        Vec3 world;
        Rgb colour;
    };
    // The quad is 4 by 4 about the origin, so the points at 1 and -1 are the middles of its
    // quarters, away from the seams. The narrow tolerance would show shading as well as a flipped
    // picture.
    for (const Case& c : {Case{{-1, 1, 0}, {255, 0, 0}}, Case{{1, 1, 0}, {0, 0, 255}},
                          Case{{-1, -1, 0}, {0, 255, 0}}, Case{{1, -1, 0}, {255, 255, 255}}}) {
        Rgb seen = at(f, flat(cam->worldToScreenPoint(c.world)));
        EXPECT_TRUE(seen.near(c.colour, 12)) << "at " << c.world.x << ", " << c.world.y << ": " << seen;
    }
}

TEST_F(WorldDrawTest, AParticleBurstShowsWhilePlayingAndGoesWhenStopped) {
    camera({0, 0, -10});
    eng::GameObject* obj = engine().createObject("Sparks");
    auto* ps = obj->addComponent<eng::ParticleSystem>();
    ps->setPlayOnAwake(false);
    ps->stop();  // it started as it was added
    ps->setStartColor(Color{1, 0, 1, 1});
    ps->setEmissionCount(20);
    ps->setStartSize(0.3f);
    ps->setStartSpeed(2);
    ps->setDuration(2);
    auto magenta = [](Rgb c) { return c.r > 100 && c.b > 100 && c.g < 60; };

    tick();
    EXPECT_EQ(share(draw(), {0, 0, 750, 1334}, magenta), 0) << "drawn before it plays";
    ps->play();
    // Ten ticks are a sixth of a second, well within the duration of 2, so the burst is still
    // playing when it is drawn.
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_GT(share(draw(), {0, 0, 750, 1334}, magenta), 0.002);
    ps->stop();
    EXPECT_EQ(share(draw(), {0, 0, 750, 1334}, magenta), 0) << "still drawn after it stopped";
}

TEST_F(WorldDrawTest, AWindowOfAnotherShapeLetterboxesTheCanvas) {
    open(1500, 1334);  // twice as wide: the canvas sits in the middle at scale 1
    camera({0, 0, -10});
    window::Capture f = draw();
    EXPECT_TRUE(at(f, {100, 600}).near({0, 0, 0}, 0)) << "the bar is not black";
    EXPECT_TRUE(at(f, {1400, 600}).near({0, 0, 0}, 0));
    // The canvas takes x from 375 to 1125, so 380 and 1120 are just inside its two edges. Points
    // in this picture count from the window's corner, not from the canvas's.
    EXPECT_TRUE(isBackground(at(f, {380, 600})));
    EXPECT_TRUE(isBackground(at(f, {1120, 600})));
}

TEST_F(WorldDrawTest, ATextInTheWorldIsALabelAtItsObjectThatShrinksWithDistance) {
    eng::Camera* cam = camera({0, 0, -10});
    label("Near", {-2, 0, 0});
    label("Far", {2, 0, 20});
    window::Capture f = draw();
    uint64_t built = renderer_->texts().builds();

    // The ink around each label's point, and none anywhere else.
    auto box = [&](Vec3 world) {
        Vec3 p = cam->worldToScreenPoint(world);
        Rect around{p.x - 150, p.y - 150, 300, 300};
        return std::pair{inkBox(f, around, reddish), count(f, around, reddish).first};
    };
    auto [near, nearInk] = box({-2, 0, 0});
    auto [far, farInk] = box({2, 0, 20});
    ASSERT_GT(nearInk, 0) << "the near label is not drawn";
    ASSERT_GT(farInk, 0) << "the far label is not drawn";
    Vec3 p = cam->worldToScreenPoint({-2, 0, 0});
    EXPECT_NEAR(near.center().x, p.x, 4) << "not centred on its object";
    EXPECT_NEAR(near.center().y, p.y, 12);
    EXPECT_LT(far.height, 0.5f * near.height) << "three times as far should be a third as tall";
    EXPECT_GT(far.height, 0.2f * near.height);
    EXPECT_EQ(count(f, {0, 0, 750, 1334}, reddish).first, nearInk + farInk) << "ink away from the labels";

    draw();
    EXPECT_EQ(renderer_->texts().builds(), built) << "a still label built its texture again";
}

TEST_F(WorldDrawTest, ALabelThatCannotReachTheScreenIsNotBuiltWhileOneOverItsEdgeShows) {
    eng::Camera* cam = camera({0, 0, -10});
    // Just in front of the camera and far to its side: hundreds of pixels high, none of them on screen.
    label("Passing", {-30, 0, -9}, 3);
    // Its point a little left of the screen, its text reaching in.
    const float left = cam->worldToScreenPoint({0, 0, 0}).x, step = cam->worldToScreenPoint({1, 0, 0}).x - left;
    const float x = (-12 - left) / step;
    label("Edge", {x, 0, 0}, 3);
    window::Capture f = draw();
    EXPECT_EQ(renderer_->texts().builds(), 1u) << "a label off the screen was built";
    const float y = cam->worldToScreenPoint({x, 0, 0}).y;
    EXPECT_GT(count(f, {0, y - 40, 30, 80}, reddish).first, 0) << "the label over the screen's edge is not drawn";
}

TEST_F(WorldDrawTest, WhatIsUnderACanvasIsLeftToTheUi) {
    // A canvas burst's sizes are canvas units: drawn as world units it would fill the screen.
    camera({0, 0, -10});
    eng::GameObject* ui = engine().createObject("UIRoot");
    ui->addComponent<eng::Canvas>();
    eng::GameObject* win = engine().createObject("Win", ui);
    // The system is not stopped here, so it plays from the moment it is added.
    auto* ps = win->addComponent<eng::ParticleSystem>();
    ps->setStartColor(kRed);
    ps->setStartSize(24);
    ps->setStartSpeed(420);
    ps->setEmissionCount(48);
    box("Block", {0, 0, 0}, {1, 1, 1}, kRed, ui);
    for (int i = 0; i < 10; ++i) tick();
    window::Capture f = draw();
    // The limit is not zero because the UI may draw the burst itself. At a pixel to the unit, 48
    // particles of 24 by 24 cover at most 27648 of 1000500 pixels, about 3 in 100.
    EXPECT_LT(share(f, {0, 0, 750, 1334}, reddish), 0.1) << "the world drew the canvas's things in world units";
}

}  // namespace
