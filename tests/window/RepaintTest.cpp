// Repainting only what changed must leave the same picture as painting the
// whole frame: a real duel, with its slaps, floating numbers, a kill and the
// pickups, drawn frame by frame both ways and compared pixel for pixel. The
// partial painter also starts its areas from the still layer of the frame.
#include "tests/window/DrawFixture.h"

#include "game/boot/GameBoot.h"
#include "game/economy/CtrCoin.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

using eng::GameObject;

constexpr int kFrameLimit = 60 * 40;
// Frames between two comparisons; the partial painter draws every frame.
constexpr int kCompareEvery = 3;

// The first pixel where two frames differ, or -1.
long firstDifference(const window::Capture& a, const window::Capture& b) {
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) return static_cast<long>(i);
    return -1;
}

struct Painter {
    window::Display display;
    std::unique_ptr<window::FrameRenderer> renderer;

    bool open(window::FrameRenderer::Repaint repaint, bool filling = true, int width = 750, int height = 1334) {
        if (!display.open(window::Display::Mode::Offscreen, width, height)) return false;
        renderer = std::make_unique<window::FrameRenderer>(display.renderer());
        renderer->setRepaint(repaint);
        renderer->setFilling(filling);
        return true;
    }
    void draw(eng::Engine& engine) { renderer->draw(engine, display.view()); }
    window::Capture shot() {
        window::Capture c;
        display.capture(c);
        return c;
    }
    // Paints `engine` whole and gives the first pixel where `got` differs from it, or -1.
    long differenceFrom(eng::Engine& engine, const window::Capture& got) {
        draw(engine);
        const window::Capture want = shot();
        display.present();
        return firstDifference(want, got);
    }
    ~Painter() {
        renderer.reset();
        display.close();
    }
};

TEST(RepaintTest, RepaintingTheChangesOfARealDuelGivesTheSamePixelsAsPaintingItAll) {
    Painter whole, changes;
    ASSERT_TRUE(whole.open(window::FrameRenderer::Repaint::Everything)) << whole.display.error();
    ASSERT_TRUE(changes.open(window::FrameRenderer::Repaint::Changes)) << changes.display.error();
    eng::EngineConfig config;
    config.contentDir = SLAP_CONTENT_DIR;
    config.seed = 3;
    auto engine = GameBoot::makeEngine(config);
    GameBoot::openStore(*engine, true);
    ASSERT_TRUE(GameBoot::loadMainScene(*engine));

    auto any = [&](const char* path, auto pred) {
        for (const auto& c : engine->find(path)->children())
            if (c->activeSelf() && pred(*c)) return true;
        return false;
    };
    bool numbers = false, pickups = false, collected = false;
    long partial = 0, compared = 0;
    int after = 0;
    for (int frame = 0; frame < kFrameLimit && after < 30; ++frame) {
        engine->tick(1.0f / 60);
        numbers = numbers || any("Root/Enemy/Canvas/hp", [](const GameObject& o) { return o.name() == "movetext"; });
        pickups = pickups || any("Root/coinRoot", [](const GameObject& o) { return o.getComponent<CtrCoin>(); });
        collected = collected || any("Root/coinRoot", [](const GameObject& o) {
                        return o.getComponent<CtrCoin>() && o.child(1)->activeSelf();
                    });
        if (collected) ++after;
        changes.draw(*engine);
        if (changes.renderer->pixelsPainted() < 750L * 1334) ++partial;
        if (frame % kCompareEvery) {
            changes.display.present();
            continue;
        }
        whole.draw(*engine);
        window::Capture want = whole.shot(), got = changes.shot();
        ASSERT_EQ(got.pixels.size(), want.pixels.size());
        long at = firstDifference(want, got);
        ASSERT_EQ(at, -1) << "frame " << frame << " differs first at " << at % 750 << ", " << at / 750;
        ++compared;
        whole.display.present();
        changes.display.present();
    }
    EXPECT_TRUE(numbers && pickups && collected) << "the run did not reach the numbers, the kill and a pickup";
    EXPECT_GT(partial, compared) << "most frames should repaint only a part";
    // Each painting of the still layer starts a stretch of frames repainted from it.
    EXPECT_GT(changes.renderer->still().builds(), 1u) << "the repaints never started from the still layer";
}

// The window's own triangle filler must leave SDL's pixels: the same duel drawn
// with it and without it, on an output wider than the canvas, so that the
// world is clipped to a canvas with bars beside it.
TEST(RepaintTest, FillingTrianglesStraightIntoTheWindowGivesSdlsOwnPixels) {
    constexpr int kWidth = 820, kHeight = 1334;
    Painter filled, sdl;
    ASSERT_TRUE(filled.open(window::FrameRenderer::Repaint::Changes, true, kWidth, kHeight)) << filled.display.error();
    ASSERT_TRUE(sdl.open(window::FrameRenderer::Repaint::Everything, false, kWidth, kHeight)) << sdl.display.error();
    eng::EngineConfig config;
    config.contentDir = SLAP_CONTENT_DIR;
    config.seed = 5;
    auto engine = GameBoot::makeEngine(config);
    GameBoot::openStore(*engine, true);
    ASSERT_TRUE(GameBoot::loadMainScene(*engine));
    for (int frame = 0; frame < 300; ++frame) {
        engine->tick(1.0f / 60);
        filled.draw(*engine);
        if (frame % 10) {
            filled.display.present();
            continue;
        }
        sdl.draw(*engine);
        window::Capture want = sdl.shot(), got = filled.shot();
        ASSERT_EQ(got.pixels.size(), want.pixels.size());
        long at = firstDifference(want, got);
        ASSERT_EQ(at, -1) << "frame " << frame << " differs first at " << at % kWidth << ", " << at / kWidth;
        filled.display.present();
        sdl.display.present();
    }
}

// A counter that changes on every frame to a text of the same size: each new
// texture may be made where the one just freed was, frame after frame.
class TextRepaintTest : public DrawTest {};

TEST_F(TextRepaintTest, ATextChangedOnEveryFrameShowsItsNewValueEveryFrame) {
    camera();
    auto* counter = widget("coin", {100, 100, 400, 80})->addComponent<eng::Text>();
    counter->setFontSize(40);
    counter->setColor({1, 1, 1, 1});
    Painter whole;
    ASSERT_TRUE(whole.open(window::FrameRenderer::Repaint::Everything)) << whole.display.error();
    for (int i = 0; i < 12; ++i) {
        counter->setText("1.23" + std::to_string(i % 10) + "K");
        long at = whole.differenceFrom(engine(), draw());
        ASSERT_EQ(at, -1) << "frame " << i << " differs first at " << at % 750 << ", " << at / 750;
    }
}

// The still layer holds the back of the frame while it stays (the shapes
// behind the moving box); once something there changes (a colour, the
// camera's turn) the areas must not start from it.
class StillLayerTest : public DrawTest {};

TEST_F(StillLayerTest, AChangeAtTheBackOfTheFrameIsNotCoveredByIt) {
    using P = eng::MeshRenderer::Primitive;
    eng::Camera* cam = camera({0, 1, -8});
    eng::MeshRenderer* back = shape("Back", P::Sphere, {0, 1, 6}, {6, 6, 2}, {0.3f, 0.5f, 0.8f, 1});
    shape("Side", P::Sphere, {-3, 0.5f, 5}, {2, 2, 2}, {0.8f, 0.7f, 0.2f, 1});
    eng::MeshRenderer* front = box("Front", {0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
    Painter whole;
    ASSERT_TRUE(whole.open(window::FrameRenderer::Repaint::Everything)) << whole.display.error();
    for (int frame = 0; frame < 100; ++frame) {
        front->transform().setLocalPosition({-1.5f + 0.03f * static_cast<float>(frame), 0.5f, 0});
        if (frame == 40) back->setColor({0.2f, 0.8f, 0.3f, 1});
        if (frame == 75) cam->transform().setLocalEulerAngles({3, 2, 0});
        long at = whole.differenceFrom(engine(), draw());
        ASSERT_EQ(at, -1) << "frame " << frame << " differs first at " << at % 750 << ", " << at / 750;
    }
    EXPECT_GE(renderer_->still().builds(), 3u) << "the layer was not painted afresh after each change";
}

// A shape swaying in depth over a floor cut in slices sorts among the slices a
// little sooner or later each frame, so the front the frame shares with the
// last ends at another place each time: the layer holds what stood through
// those frames, and keeps holding it while the shape sways.
TEST_F(StillLayerTest, TheLayerStaysWhileAShapeSwaysAmongTheFloorsSlices) {
    using P = eng::MeshRenderer::Primitive;
    camera({0, 3, -8})->transform().setLocalEulerAngles({15, 0, 0});
    shape("Back", P::Sphere, {0, 2, 12}, {8, 8, 2}, {0.3f, 0.5f, 0.8f, 1});
    box("Floor", {0, -0.5f, 6}, {12, 0.2f, 20}, {0.6f, 0.2f, 0.2f, 1});
    for (int i = 0; i < 6; ++i)
        shape("Post", P::Cylinder, {-4.0f + 1.6f * static_cast<float>(i), 0.5f, 9}, {0.4f, 2, 0.4f}, {0.5f, 0.4f, 0.3f, 1});
    eng::MeshRenderer* swaying = shape("Fighter", P::Sphere, {0, 0.6f, 2}, {1.2f, 2, 1.2f}, {0.9f, 0.8f, 0.6f, 1});
    Painter whole;
    ASSERT_TRUE(whole.open(window::FrameRenderer::Repaint::Everything)) << whole.display.error();
    int holding = 0, swayed = 0;
    for (int frame = 0; frame < 150; ++frame) {
        const float z = 2 + 1.5f * std::sin(0.21f * static_cast<float>(frame));
        swaying->transform().setLocalPosition({0.4f * std::sin(0.13f * static_cast<float>(frame)), 0.6f, z});
        long at = whole.differenceFrom(engine(), draw());
        ASSERT_EQ(at, -1) << "frame " << frame << " differs first at " << at % 750 << ", " << at / 750;
        if (frame < 60) continue;
        ++swayed;
        if (renderer_->still().held() > 0) ++holding;
    }
    EXPECT_GT(holding, swayed * 3 / 4) << "the layer was let go while the shape swayed";
}

}  // namespace
