// The scene-change curtain of the real game, drawn frame by frame as it comes
// up from below, holds and lifts away. The HUD's bottom bar is nearly the
// curtain's own dark blue, so wherever the curtain meets what it uncovers its
// hem must show: otherwise a lifting curtain reads as the upgrade cards lying
// on top of it.
#include "tests/game/DuelFixture.h"
#include "tests/window/DrawFixture.h"

#include "game/ui/MgrUI.h"

namespace {

// The curtain's colour, and the red of its hems and stripe (content/scenes/level01.json).
constexpr Rgb kCover{22, 33, 61};
constexpr Rgb kRed{204, 58, 46};
// Columns beside the cards and through the middle of one.
constexpr int kColumns[] = {5, 100};

class CurtainShotTest : public duel::DuelWorld {};

TEST_F(CurtainShotTest, WhereverTheCurtainMeetsTheGameItsHemShows) {
    window::Display display;
    ASSERT_TRUE(display.open(window::Display::Mode::Offscreen, 750, 1334)) << display.error();
    auto renderer = std::make_unique<window::FrameRenderer>(display.renderer());
    const eng::GameObject* curtain = engine->find("UIRoot/loading");
    ASSERT_TRUE(curtain);
    MgrUI::instance()->ShowLoading("1/4\nfinal");
    int frames = 0, edges = 0;
    for (; curtain->activeInHierarchy() && frames < 200; ++frames) {
        frame();
        renderer->draw(*engine, display.view());
        window::Capture f;
        ASSERT_TRUE(display.capture(f));
        display.present();
        for (int x : kColumns)
            for (int y = 1; y < f.height; ++y) {
                const Rgb above = Rgb::of(f.at(x, y - 1)), below = Rgb::of(f.at(x, y));
                const bool coverAbove = above.near(kCover, 0), coverBelow = below.near(kCover, 0);
                if (coverAbove == coverBelow) continue;
                const Rgb other = coverAbove ? below : above;
                ++edges;
                ASSERT_TRUE(other.near(kRed, 0))
                    << "frame " << frames << ": the curtain meets " << other << " at " << x << ", " << y;
            }
    }
    EXPECT_LT(frames, 200) << "the curtain never lifted";
    EXPECT_GT(edges, 0) << "the curtain's edge never crossed the screen";
}

}  // namespace
