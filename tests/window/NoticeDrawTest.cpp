/*
 * Draws a frame, lays the notice banner over it and judges the captured picture by how much red
 * and white its bands hold. The same checks run first with an empty text and then with a long one,
 * each on a newly drawn frame.
 */
#include "tests/window/DrawFixture.h"

#include "app/window/NoticeBanner.h"

#include "engine/io/Resources.h"

namespace {

class NoticeDrawTest : public DrawTest {};

TEST_F(NoticeDrawTest, ANoticeIsAStripOfTextAcrossTheTopAndNothingWithoutOne) {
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
        double top = share(f, {0, 0, 750, 20}, red);
        // Comparing with whether there is a text lets one line demand the strip in one pass and
        // its absence in the other.
        EXPECT_EQ(top > 0.9, !text.empty()) << top;
        EXPECT_EQ(count(f, {0, 0, 750, 120}, white).first > 200, !text.empty());
        EXPECT_EQ(share(f, {0, 400, 750, 400}, red), 0) << "the notice reaches down over the game";
        display_.present();
    }
}

}  // namespace
