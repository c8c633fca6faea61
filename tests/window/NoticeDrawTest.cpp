#include "tests/window/DrawFixture.h"

#include "app/render/NoticeBanner.h"
#include "app/window/WindowFrontEnd.h"

#include "engine/io/Resources.h"

namespace {

class NoticeDrawTest : public DrawTest {};

// The strip lies just above the upgrade cards: the HUD's top bar (level,
// coins, diamonds, the settings button), the fighters and the cards stay in sight.
TEST_F(NoticeDrawTest, ANoticeIsAStripOfTextAboveTheCardsAndNothingWithoutOne) {
    camera();
    window::NoticeBanner banner(display_.renderer(), engine().resources().files());
    for (const std::string& text : {std::string(), std::string("Progress is not being saved: a long reason ") +
                                                       "that wraps onto a second line of the strip"}) {
        SCOPED_TRACE(text.empty() ? "no notice" : "notice");
        tick();
        renderer_->draw(engine(), display_.view());
        banner.draw(text, display_.view());
        window::Capture f;
        ASSERT_TRUE(display_.capture(f));
        auto red = [](Rgb c) { return c.r > 120 && c.g < 60 && c.b < 60; };
        auto white = [](Rgb c) { return c.brightness() > 600; };
        constexpr float kBottom = window::NoticeBanner::kBottom;
        double strip = share(f, {0, kBottom - 20, 750, 20}, red);
        EXPECT_EQ(strip > 0.9, !text.empty()) << strip;
        EXPECT_EQ(count(f, {0, kBottom - 150, 750, 150}, white).first > 200, !text.empty());
        EXPECT_EQ(share(f, {0, 0, 750, 400}, red), 0) << "the notice covers the HUD's top bar";
        EXPECT_EQ(share(f, {0, 400, 750, 500}, red), 0) << "the notice reaches up over the fighters";
        EXPECT_EQ(share(f, {0, kBottom, 750, 1334 - kBottom}, red), 0) << "the notice covers the cards";
        display_.present();
    }
}

// The window repaints only what changed, and the strip is drawn over the frame
// outside that: the strip must neither darken frame after frame where the game
// stood still under it, nor stay on the screen once its notice is gone.
TEST_F(NoticeDrawTest, TheStripKeepsItsLookWhileShownAndLeavesNothingBehindWhenItGoes) {
    camera();
    window::WindowFrontEnd front;
    ASSERT_TRUE(front.open(window::Display::Mode::Offscreen, 750, 1334)) << front.error();
    const std::string notice = "Progress is not being saved";
    auto frame = [&](const std::string& text) {
        tick();
        front.drawFrame(engine(), text);
        window::Capture f;
        front.display().capture(f);
        front.display().present();
        return f;
    };
    const window::Capture first = frame(notice);
    window::Capture shown;
    for (int i = 0; i < 4; ++i) shown = frame(notice);
    // A pixel of the strip's own colour, away from its text.
    const eng::Vec2 strip{740, window::NoticeBanner::kBottom - 4};
    EXPECT_TRUE(at(shown, strip).near(at(first, strip), 0))
        << at(shown, strip) << " after " << at(first, strip) << ": the strip was blended over itself";
    window::Capture gone;
    for (int i = 0; i < 2; ++i) gone = frame("");
    EXPECT_TRUE(isBackground(at(gone, strip))) << at(gone, strip) << ": the strip outlived its notice";
}

}  // namespace
