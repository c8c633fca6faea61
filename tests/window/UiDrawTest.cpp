/*
 * Draws small user interfaces through the real renderer and judges the captured pixels by colour
 * and place. A test builds widgets, lets draw() return a picture, then measures the share of a
 * rect that a colour predicate accepts, the runs of rows or columns holding it, or the box around
 * it. Rects are in canvas units on a canvas of 750 by 1334 with y growing downwards, while local
 * positions have y growing upwards. Changes to a widget are seen by the next draw(), but pointer
 * events, focus and particles need a tick() first. The placement of canvases in the world is also
 * checked on bare points, without drawing.
 */
#include "tests/window/DrawFixture.h"

#include "engine/world/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using eng::Color;
using eng::FillMethod;
using eng::Rect;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// The thresholds leave a wide gap between red and green, so a soft edge pixel blended halfway into
// the background or into the other colour may count as neither. Checks on shares and runs
// therefore allow for edges.
bool red(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool green(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool ink(Rgb c) { return !DrawTest::isBackground(c); }
bool magenta(Rgb c) { return c.r > 150 && c.b > 150 && c.g < 80; }

// Rows (or columns) with any pixel for which `pred` holds, as runs [from, to).
std::vector<std::pair<int, int>> bands(const window::Capture& f, Rect r, bool rows, bool (*pred)(Rgb)) {
    std::vector<std::pair<int, int>> out;
    // n counts the lines that are scanned and m the pixels across one line, so the same loop
    // serves rows and columns.
    int n = static_cast<int>(rows ? r.height : r.width), m = static_cast<int>(rows ? r.width : r.height);
    bool inBand = false;
    for (int i = 0; i < n; ++i) {
        bool any = false;
        for (int j = 0; j < m && !any; ++j) {
            int x = static_cast<int>(r.x) + (rows ? j : i), y = static_cast<int>(r.y) + (rows ? i : j);
            any = pred(Rgb::of(f.at(x, y)));
        }
        if (any && !inBand) out.push_back({i, i});
        if (any) out.back().second = i + 1;
        inBand = any;
    }
    return out;
}

class UiDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        camera();  // a plain background under the UI
    }

    eng::Image* image(const std::string& name, Rect r, Color c, eng::GameObject* parent = nullptr) {
        auto* img = widget(name, r, parent)->addComponent<eng::Image>();
        img->setColor(c);
        return img;
    }

    eng::Text* text(const std::string& name, Rect r, const std::string& s, Color c = kRed) {
        auto* t = widget(name, r)->addComponent<eng::Text>();
        t->setText(s);
        t->setColor(c);
        t->setFontSize(40);
        return t;
    }
};

TEST_F(UiDrawTest, AFilledImageCoversItsFilledShareOfItsRect) {
    const Rect r{200, 300, 300, 200};
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        Rect covered;  // the part that must be red; the rest of the rect stays clear
    };
    // Origin 0 is the left or the bottom edge and 1 the opposite one. Radial filling runs
    // clockwise from the top: a quarter covers the upper right, x from 350 to 500 and y from 300
    // to 400, and a half adds the quarter below it.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, {200, 300, 150, 200}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.5f, {350, 300, 150, 200}},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {200, 400, 300, 100}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.25f, {200, 300, 300, 50}},
        {"radial, a quarter from the top", FillMethod::Radial, 0, 0.25f, {350, 300, 150, 100}},
        {"radial, a half", FillMethod::Radial, 0, 0.5f, {350, 300, 150, 200}},
        {"full", FillMethod::Radial, 0, 1, r},
        {"empty", FillMethod::Horizontal, 0, 0, {200, 300, 0, 0}},
    };
    eng::Image* img = image("Bar", r, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        img->setFillMethod(c.method);
        img->setFillOrigin(c.origin);
        img->setFillAmount(c.amount);
        window::Capture f = draw();
        // The empty case is left out, as shrinking it by two pixels a side would give a negative
        // size. The shrinking keeps edge pixels out of the strict check.
        if (c.covered.width > 0) {
            Rect inner{c.covered.x + 2, c.covered.y + 2, c.covered.width - 4, c.covered.height - 4};
            EXPECT_GT(share(f, inner, red), 0.99);
        }
        // The inner check proves that the right part is filled, and this one that nothing else is:
        // 150 by 200 of 300 by 200 must come out as 0.5, not more.
        double expected = c.covered.width * c.covered.height / (r.width * r.height);
        EXPECT_NEAR(share(f, r, red), expected, 0.02);
        EXPECT_EQ(share(f, {0, 0, 750, 290}, red), 0) << "drawn outside its rect";
    }
}

TEST_F(UiDrawTest, AnImageShowsItsPictureTintedByItsColour) {
    picture("Flags/Half", 2, 1, [](int x, int) -> uint32_t { return x == 0 ? 0xffffffff : 0xff0000ff; });
    eng::Image* img = image("Flag", {100, 100, 200, 100}, Color{1, 1, 0, 1});
    img->setSpritePath("Flags/Half");
    window::Capture f = draw();
    // Tinting multiplies channel by channel, so white becomes yellow and blue, having no red or
    // green, becomes black. Both points lie 30 pixels from an outer edge, far from the middle
    // where the two stretched pixels meet.
    EXPECT_TRUE(at(f, {130, 150}).near({255, 255, 0}, 10)) << at(f, {130, 150});  // white tinted yellow
    EXPECT_TRUE(at(f, {270, 150}).near({0, 0, 0}, 10)) << at(f, {270, 150});     // blue tinted yellow
}

TEST_F(UiDrawTest, TextIsDrawnInItsColoursWithinItsRect) {
    const Rect r{100, 100, 500, 60};
    text("Label", r, "Coins <color=#00ff00>12345</color>");
    window::Capture f = draw();
    auto redColumns = bands(f, r, false, red), greenColumns = bands(f, r, false, green);
    ASSERT_FALSE(redColumns.empty()) << "no text in the label's colour";
    ASSERT_FALSE(greenColumns.empty()) << "no text in the tag's colour";
    // Holds for the whole text: the last red column must end before the first green one begins.
    EXPECT_LT(redColumns.back().second, greenColumns.front().first) << "the tagged part is not after the rest";
    EXPECT_EQ(share(f, {0, 0, 750, 95}, ink), 0);
    EXPECT_EQ(share(f, {0, 170, 750, 1164}, ink), 0) << "text outside its rect";
}

TEST_F(UiDrawTest, LineBreaksAndWrappingMakeRowsOfText) {
    text("Two", {100, 100, 500, 200}, "First\nSecond");
    text("Wrapped", {100, 400, 200, 400}, "Slap slap slap");  // one word a line at this width
    window::Capture f = draw();
    // Each line of text gives a single run, because its tall letters join the smaller marks, such
    // as the dot of an i, into one block of rows.
    EXPECT_EQ(bands(f, {100, 100, 500, 200}, true, red).size(), 2u);
    EXPECT_EQ(bands(f, {100, 400, 200, 400}, true, red).size(), 3u);
    EXPECT_EQ(share(f, {300, 400, 450, 400}, ink), 0) << "wrapped text ran past its rect";
}

TEST_F(UiDrawTest, AlignmentPlacesTheTextInItsRect) {
    const Rect r{100, 100, 500, 300};
    eng::Text* t = text("Label", r, "Hi");
    struct Case {
        eng::TextAlign align;
        bool left, right, top, bottom;  // halves of the rect that hold ink
    };
    const Case cases[] = {
        {eng::TextAlign::TopLeft, true, false, true, false},
        {eng::TextAlign::BottomRight, false, true, false, true},
    };
    for (const Case& c : cases) {
        t->setAlignment(c.align);
        window::Capture f = draw();
        // The four areas are the halves of the rect, split at x = 350 and y = 250. Comparing with
        // a flag checks that ink is absent from the wrong half as well as present in the right
        // one.
        EXPECT_EQ(share(f, {100, 100, 250, 300}, red) > 0, c.left);
        EXPECT_EQ(share(f, {350, 100, 250, 300}, red) > 0, c.right);
        EXPECT_EQ(share(f, {100, 100, 500, 150}, red) > 0, c.top);
        EXPECT_EQ(share(f, {100, 250, 500, 150}, red) > 0, c.bottom);
    }
    t->setAlignment(eng::TextAlign::Center);
    auto cols = bands(draw(), r, false, red);
    ASSERT_FALSE(cols.empty());
    // The columns count from the rect's left edge, so the middle of the ink is compared with 250
    // and not with 350.
    EXPECT_NEAR((cols.front().first + cols.back().second) / 2.0, r.width / 2, 4) << "centred text is off centre";
}

TEST_F(UiDrawTest, TextTexturesAreBuiltOnlyWhenTheTextChanges) {
    eng::Text* t = text("Label", {100, 100, 500, 60}, "Coins 10");
    draw();
    // Read after the first draw, which has built the texture, so that later builds can be counted
    // from here.
    uint64_t built = renderer_->texts().builds();
    draw();
    t->transform().setLocalPosition({0, -200, 0});  // moving is not a change of the text
    draw();
    EXPECT_EQ(renderer_->texts().builds(), built);
    t->setText("Coins 11");
    draw();
    EXPECT_EQ(renderer_->texts().builds(), built + 1);
    t->setColor(kGreen);
    window::Capture f = draw();
    EXPECT_EQ(renderer_->texts().builds(), built + 2);
    // The label was moved by -200, which is downwards on the screen, so its rect now starts at 300
    // instead of 100.
    EXPECT_GT(share(f, {100, 300, 500, 60}, green), 0) << "the new colour is not shown";
}

TEST_F(UiDrawTest, AButtonLooksDarkerWhileHeldAndFadedWhenNotInteractable) {
    engine().createObject("EventSystem")->addComponent<eng::EventSystem>();
    eng::Image* img = image("Button", {200, 200, 200, 100}, Color::white());
    auto* button = img->gameObject()->addComponent<eng::Button>();
    const eng::Vec2 centre{300, 250};
    tick();
    int normal = at(draw(), centre).brightness();

    // The event is queued before the tick that handles it. Drawing without that tick would show
    // the button as it was.
    engine().input().pushPointer(eng::PointerEvent::Kind::Down, centre);
    tick();
    int held = at(draw(), centre).brightness();
    engine().input().pushPointer(eng::PointerEvent::Kind::Up, centre);
    tick();
    int released = at(draw(), centre).brightness();
    button->setInteractable(false);
    // No tick comes between, so the disabled look must follow from the button's state when it is
    // drawn.
    int disabled = at(draw(), centre).brightness();

    EXPECT_LT(held, normal - 60);
    EXPECT_EQ(released, normal);
    EXPECT_LT(disabled, held) << "a disabled button should fade as well as darken";
}

TEST_F(UiDrawTest, AMaskClipsWhatLiesBelowIt) {
    eng::GameObject* viewport = widget("Viewport", {200, 200, 200, 200});
    viewport->addComponent<eng::RectMask>();
    // The child reaches from 100 to 500 on both axes, past the viewport on all sides, so the mask
    // alone can keep the red within 200 to 400.
    image("Row", {100, 100, 400, 400}, kRed, viewport);
    window::Capture f = draw();
    EXPECT_GT(share(f, {200, 200, 200, 200}, red), 0.99);
    EXPECT_EQ(share(f, {0, 0, 750, 195}, red), 0);
    EXPECT_EQ(share(f, {0, 405, 750, 200}, red), 0);
}

TEST_F(UiDrawTest, TheFieldBeingEditedShowsACaret) {
    engine().createObject("EventSystem")->addComponent<eng::EventSystem>();
    // With an empty text the caret is the one thing that can put red into the rect.
    eng::Text* value = text("Value", {100, 100, 400, 60}, "");
    eng::GameObject* fieldObj = value->gameObject();
    auto* field = fieldObj->addComponent<eng::InputField>();
    field->setTextComponent(value);
    tick();
    EXPECT_EQ(share(draw(), {100, 100, 400, 60}, red), 0);
    field->focus();
    tick();
    EXPECT_GT(share(draw(), {100, 100, 400, 60}, red), 0) << "no caret in the empty field";
}

TEST_F(UiDrawTest, ACanvasInTheWorldIsDrawnWhereTheCameraSeesItsObject) {
    eng::Camera* cam = eng::Camera::main(engine());
    eng::GameObject* fighter = engine().createObject("Fighter");
    fighter->transform().setLocalPosition({2, 1, 0});
    eng::GameObject* bars = engine().createObject("Canvas", fighter);
    bars->addComponent<eng::Canvas>();
    image("Bar", {335, 657, 80, 20}, kRed, bars);  // on the canvas's centre
    image("Menu", {0, 0, 100, 50}, kGreen);        // on the screen's canvas, which stays put

    struct Case {
        const char* what;
        eng::Vec3 camera, fighter;
        eng::Vec2 centre;  // of the drawn bar; (-1, -1): where the camera sees the fighter
    };
    const Case cases[] = {
        {"camera in front", {0, 0, -10}, {1, 1, 0}, {-1, -1}},
        {"camera moved", {3, 2, -6}, {2, 1, 0}, {-1, -1}},
        // Seen above the screen's top: kept inside it, where the bar can still be read.
        {"fighter above the view", {0, 0, -10}, {1, 9, 0}, {-1, window::UiRenderer::kWorldCanvasInset.y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->transform().setLocalPosition(c.camera);
        fighter->transform().setLocalPosition(c.fighter);
        window::Capture f = draw();
        eng::Vec3 p = cam->worldToScreenPoint(c.fighter);
        Rect bar = inkBox(f, {0, 0, 750, 1334}, red);
        // A negative coordinate stands for the projected one, chosen for x and y separately: the
        // fighter above the view takes its x from the camera and its y from the inset.
        EXPECT_NEAR(bar.center().x, c.centre.x < 0 ? p.x : c.centre.x, 2);
        EXPECT_NEAR(bar.center().y, c.centre.y < 0 ? p.y : c.centre.y, 2);
        // The width must be 80 in each case although the camera's distance changes from 10 to 6:
        // the place follows the camera, the size does not.
        EXPECT_NEAR(bar.width, 80, 2) << "drawn at another size than its layout";
        EXPECT_GT(share(f, {0, 0, 100, 50}, green), 0.99);
    }
    // The camera still stands at z = -10 from the last case, so -20 lies behind it.
    fighter->transform().setLocalPosition({2, 1, -20});  // behind the camera
    window::Capture behind = draw();
    EXPECT_EQ(share(behind, {0, 0, 750, 1334}, red), 0) << "drawn though its object is behind the camera";
}

TEST(WorldCanvasPlacement, TwoCanvasesSeenOneBehindTheOtherAreMovedApartUpAndDown) {
    using window::UiRenderer;
    const eng::Vec2 clear = UiRenderer::kWorldCanvasClear, inset = UiRenderer::kWorldCanvasInset;
    struct Case {
        const char* what;
        eng::Vec2 a, b;          // where the camera sees them
        eng::Vec2 wantA, wantB;  // where they are drawn
    };
    // Canvases exactly clear.x or clear.y apart already count as clear and stay put. Overlapping
    // ones part evenly about their mean height and keep their x: 620 and 600 have the mean 610,
    // and each moves to half of clear.y from it.
    const Case cases[] = {
        {"side by side", {200, 600}, {200 + clear.x, 610}, {200, 600}, {200 + clear.x, 610}},
        {"one above the other", {375, 500}, {395, 500 + clear.y}, {375, 500}, {395, 500 + clear.y}},
        {"overlapping, the upper goes up", {300, 620}, {380, 600}, {300, 610 + clear.y / 2}, {380, 610 - clear.y / 2}},
        {"level: the later goes up", {375, 700}, {375, 700}, {375, 700 + clear.y / 2}, {375, 700 - clear.y / 2}},
        // Near the top, both go down rather than one leaving the screen.
        {"at the top edge", {300, 0}, {340, 0}, {300, inset.y + clear.y}, {340, inset.y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<eng::Vec2> points{c.a, c.b};
        UiRenderer::placeWorldCanvases(points);
        EXPECT_NEAR(points[0].x, c.wantA.x, 0.01f);
        EXPECT_NEAR(points[0].y, c.wantA.y, 0.01f);
        EXPECT_NEAR(points[1].x, c.wantB.x, 0.01f);
        EXPECT_NEAR(points[1].y, c.wantB.y, 0.01f);
    }
}

TEST_F(UiDrawTest, AParticleBurstOnACanvasFliesInCanvasUnitsFromItsRect) {
    // Sizes and speeds of a few hundred units: in world units such a burst would cover the screen.
    eng::GameObject* at = widget("Win", {375, 500, 0, 0});
    auto* ps = at->addComponent<eng::ParticleSystem>();
    ps->setPlayOnAwake(false);
    ps->stop();
    ps->setStartColor(Color{1, 0, 1, 1});
    ps->setEmissionCount(40);
    ps->setStartSize(16);
    ps->setStartSpeed(200);
    ps->setDuration(2);
    ps->setLoop(false);
    EXPECT_EQ(share(draw(), {0, 0, 750, 1334}, magenta), 0) << "drawn before it plays";

    ps->play();
    for (int i = 0; i < 30; ++i) tick();  // half a second: at most 100 units out, and a little fall
    window::Capture f = draw();
    Rect burst = inkBox(f, {0, 0, 750, 1334}, magenta);
    ASSERT_GT(burst.width, 0) << "the playing burst is not drawn";
    EXPECT_GT(burst.width, 60) << "the particles did not spread";
    EXPECT_TRUE(Rect({375 - 130, 500 - 130, 260, 260}).contains(burst.center())) << "not around its rect";
    // After half a second a particle is at most 100 units out and 8 more to its edge, which leaves
    // 22 of the 130 a side for the fall.
    EXPECT_LT(burst.width, 260);
    EXPECT_LT(burst.height, 260);
    ps->stop();
    EXPECT_EQ(share(draw(), {0, 0, 750, 1334}, magenta), 0) << "still drawn after it stopped";
}

}  // namespace
