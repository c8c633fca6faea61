/*
 * Checks how the engine lays out UI rects on its canvas, splits coloured text into runs, cuts an
 * image down to its fill amount and picks a canvas height for a screen. The layout tests share a
 * fixture with one canvas object: place() gives an object under it a RectTransform with set
 * anchors, pivot, position and size, and expectRect() compares the rect that comes out. Inputs
 * have y up, while the resulting rects are in canvas units from the top-left with y down, so an
 * offset upwards makes y smaller. The last two tests repeat this at several canvas heights, each
 * held by a local object for one pass of the loop.
 */
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFit.h"
#include "engine/ui/Text.h"
#include "tests/support/CanvasHeight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using namespace eng;

namespace {

// Anchors and pivot are fractions with (0, 0) at the bottom-left, the anchors of the parent's rect
// and the pivot of the object's own. position runs from the anchor to the pivot with y up.
// sizeDelta is added to the span between the anchors: where both are equal it is the size itself,
// and across a full span of 750 a delta of -20 gives 730.
struct Layout {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

// Adds the component itself, so callers pass a fresh object. It is returned so that the rect can
// be read in the same expression.
RectTransform* place(GameObject* o, const Layout& l) {
    auto* rt = o->addComponent<RectTransform>();
    rt->setAnchorMin(l.anchorMin);
    rt->setAnchorMax(l.anchorMax);
    rt->setPivot(l.pivot);
    rt->setAnchoredPosition(l.position);
    rt->setSizeDelta(l.sizeDelta);
    return rt;
}

// The tolerance of a thousandth of a unit absorbs float rounding. The checks are non-fatal, so a
// bad rect reports each side that is off.
void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

// gtest builds a new fixture for each test, so objects one test leaves in the engine are not there
// in the next.
struct UiLayoutTest : ::testing::Test {
    Engine engine;
    GameObject* root = nullptr;
    void SetUp() override {
        root = engine.createObject("UIRoot");
        root->addComponent<Canvas>();
    }
};

TEST_F(UiLayoutTest, AnchorsPivotsAndSizesPlaceTheRectOnTheCanvas) {
    struct Case {
        const char* name;
        Layout layout;
        Rect want;  // canvas units, top-left origin, y down
    };
    // On a canvas of 750 by 1334. In the bottom-right case the pivot sits at 750 - 10 = 740 and
    // 1334 - 10 = 1324, and the box reaches left and up from it to 640 and 1274. With pivot (0, 0)
    // on the centre (375, 667) the box grows right and up, so its top is 667 - 50 = 617.
    const std::vector<Case> cases = {
        {"centred", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}}, {325, 642, 100, 50}},
        {"top-left corner, y up", {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, {10, 20, 100, 50}},
        {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}}, {640, 1274, 100, 50}},
        {"pivot off the anchor", {{.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}}, {375, 617, 100, 50}},
        {"stretched with margins", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}}, {10, 20, 730, 1294}},
        {"bar across the top", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}}, {0, 0, 750, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of earlier cases stay under the root, as siblings have no say in each other's
        // rects.
        GameObject* o = engine.createObject(c.name, root);
        expectRect(place(o, c.layout)->rect(), c.want);
    }
}

TEST_F(UiLayoutTest, ChildIsLaidOutInsideItsParentsRect) {
    GameObject* panel = engine.createObject("Panel", root);
    place(panel, {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 100}});
    GameObject* badge = engine.createObject("Badge", panel);
    // The panel covers x 10 to 210 and y 10 to 110, so a box of 20 in its bottom-right corner
    // starts at 190, 90.
    auto* rt = place(badge, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {20, 20}});
    expectRect(rt->rect(), {190, 90, 20, 20});

    // A stretched child follows the parent's size.
    GameObject* fill = engine.createObject("Fill", panel);
    // The size is 200 - 10 by 100 - 10, centred, which leaves 5 units on each side: 10 + 5 = 15.
    auto* frt = place(fill, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-10, -10}});
    expectRect(frt->rect(), {15, 15, 190, 90});
    EXPECT_NEAR(frt->size().x, 190, 1e-3f);
}

TEST_F(UiLayoutTest, TransformOffsetAndScaleMoveTheRectAndItsChildren) {
    GameObject* panel = engine.createObject("Panel", root);
    auto* prt = place(panel, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});
    GameObject* child = engine.createObject("Child", panel);
    // The panel spans x 275 to 475 from y 617 down, and the child hangs in its top-right corner:
    // 475 - 20 = 455.
    auto* crt = place(child, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
    expectRect(crt->rect(), {455, 617, 20, 20});

    // Local position is an offset in canvas units with y up.
    panel->transform().setLocalPosition({30, 100, 0});
    expectRect(prt->rect(), {305, 517, 200, 100});
    expectRect(crt->rect(), {485, 517, 20, 20});

    // Local scale grows the rect about its pivot and carries the children along.
    panel->transform().setLocalPosition({0, 0, 0});
    // The offset is taken back first, so the doubled panel spreads from its pivot at (375, 667):
    // 375 - 200 = 175 and 667 - 100 = 567. The child's right edge is then at 575 and its width 40,
    // which puts it at 535.
    panel->transform().setLocalScale({2, 2, 1});
    expectRect(prt->rect(), {175, 567, 400, 200});
    expectRect(crt->rect(), {535, 567, 40, 40});
    EXPECT_NEAR(prt->size().x, 200, 1e-3f);  // layout size stays unscaled

    // At zero scale the rect has no area and must not contain even its own centre.
    panel->transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(crt->rect().contains(crt->rect().center()));
}

// Without a RectTransform the group counts as its parent's rect moved by its local position: 50
// down gives {0, 50, 750, 1334}, which runs past the bottom of the canvas. The item inside is laid
// out in that moved rect.
TEST_F(UiLayoutTest, ObjectWithoutRectFillsItsParentAndPassesItsTransformOn) {
    GameObject* group = engine.createObject("Group", root);  // no RectTransform
    group->transform().setLocalPosition({0, -50, 0});
    GameObject* item = engine.createObject("Item", group);
    auto* rt = place(item, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10}});
    expectRect(rt->rect(), {0, 50, 10, 10});
    EXPECT_EQ(RectTransform::rectOf(*group), (Rect{0, 50, 750, 1334}));

    // The canvas itself covers the screen whatever its transform says.
    root->transform().setLocalPosition({100, 100, 0});
    EXPECT_EQ(RectTransform::rectOf(*root), Canvas::rect());
}

TEST_F(UiLayoutTest, LoadsLayoutFromSceneSettings) {
    GameObject* o = engine.createObject("Bar", root);
    auto* rt = o->addComponent<RectTransform>();
    // The text entry in anchoredPosition must not stop the other fields from loading: the expected
    // 750 by 60 needs both the anchors and sizeDelta.
    rt->load(nlohmann::json::parse(
        R"({"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[0,60],"anchoredPosition":[0,"x"]})"));
    // A malformed entry keeps its default.
    expectRect(rt->rect(), {0, 0, 750, 60});
}

// ---- Text colour tags ----

Color hex(const char* s) { return *Color::fromHex(s); }

TEST(UiTextTest, ColourTagsSplitTheTextIntoRuns) {
    const Color base = hex("#102030");
    const Color red = hex("#ff0000"), green = hex("#00ff00");
    struct Case {
        const char* text;
        std::vector<TextRun> want;
    };
    // Tags nest like a stack: a close goes back to the colour in force before its open, so c is
    // red again after the green b. A tag that cannot be read stays in the text, and its close then
    // has nothing to match and is shown too. Runs without characters are dropped, so an empty pair
    // of tags gives an empty list.
    const std::vector<Case> cases = {
        {"plain", {{"plain", base}}},
        {"<color=#ffd012>$</color>150.0", {{"$", hex("#ffd012")}, {"150.0", base}}},
        {"<color=#ff0000>a<color=#00ff00>b</color>c</color>d", {{"a", red}, {"b", green}, {"c", red}, {"d", base}}},
        {"x<color=#ff0000>rest", {{"x", base}, {"rest", red}}},  // unclosed: to the end
        {"a</color>b", {{"a</color>b", base}}},                 // stray close shown as written
        {"<color=#zz0000>x</color>", {{"<color=#zz0000>x</color>", base}}},
        {"<color=#ff0000 no end", {{"<color=#ff0000 no end", base}}},
        {"<b>x</b>", {{"<b>x</b>", base}}},
        {"<color=\"#ff0000\">q</color>", {{"q", red}}},
        {"<color=#ff0000></color>", {}},
        {"<color=#102030>a</color>b", {{"ab", base}}},  // same colour joins up
        {"<color=#ff0000>a</color></color>", {{"a", red}, {"</color>", base}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<TextRun> runs;
        Text::parseRuns(c.text, base, runs);
        EXPECT_EQ(runs, c.want);
    }
}

TEST(UiTextTest, TagColoursTakeTheLabelsAlpha) {
    std::vector<TextRun> runs;
    // The tag's alpha 0x80 is 128 / 255 and is multiplied by the label's 0.5, about 0.251 in all,
    // so fading a label fades its tagged parts too.
    Text::parseRuns("<color=#ff000080>a</color>", {1, 1, 1, 0.5f}, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].color.a, 0.5f * 128 / 255, 1e-5f);
}

TEST(UiTextTest, RunsFollowTextAndColourChanges) {
    Engine engine;
    auto* t = engine.createObject("Label")->addComponent<Text>();
    t->setText("<color=#ffd012>$</color>150.0");
    EXPECT_EQ(t->plainText(), "$150.0");
    uint32_t rev = t->revision();
    t->setText("<color=#ffd012>$</color>150.0");
    EXPECT_EQ(t->revision(), rev);  // the same text is no change

    // The text is not set again: the new label colour has to reach the untagged run by itself, at
    // index 1 after the tinted $.
    t->setColor(hex("#000000"));
    ASSERT_EQ(t->runs().size(), 2u);
    EXPECT_EQ(t->runs()[1].color, hex("#000000"));

    t->setRichText(false);
    EXPECT_EQ(t->plainText(), "<color=#ffd012>$</color>150.0");
}

TEST(UiTextTest, LoadsTextSettings) {
    Engine engine;
    auto* t = engine.createObject("Label")->addComponent<Text>();
    t->load(nlohmann::json::parse(
        R"({"text":"Get x3","fontSize":40,"color":"#ff000080","alignment":"center","raycastTarget":true})"));
    EXPECT_EQ(t->text(), "Get x3");
    EXPECT_EQ(t->fontSize(), 40);
    EXPECT_EQ(t->color(), hex("#ff000080"));
    EXPECT_EQ(t->alignment(), TextAlign::Center);
    EXPECT_TRUE(t->raycastTarget());
}

// ---- Image fill ----

TEST(UiImageTest, FillAmountStaysInRangeAndShapesTheFilledPart) {
    Engine engine;
    auto* img = engine.createObject("Bar")->addComponent<Image>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN fails ordinary comparisons, so a plain clamp could let it through; here it must read as
    // 0.
    for (auto [in, want] : std::vector<std::pair<float, float>>{{0.25f, 0.25f}, {1.5f, 1}, {-1, 0}, {nan, 0}}) {
        img->setFillAmount(in);
        EXPECT_EQ(img->fillAmount(), want) << in;
    }

    const Rect full{100, 200, 200, 40};
    img->setFillAmount(0.25f);
    EXPECT_EQ(img->filledRect(full), (Rect{100, 200, 50, 40}));
    // Origin 1 fills from the far end: a quarter of 200 is 50, so the part starts at 100 + 200 -
    // 50 = 250.
    img->setFillOrigin(1);
    EXPECT_EQ(img->filledRect(full), (Rect{250, 200, 50, 40}));
    img->setFillMethod(FillMethod::Vertical);
    img->setFillOrigin(0);
    EXPECT_EQ(img->filledRect(full), (Rect{100, 230, 200, 10}));  // grows up from the bottom
}

TEST(CanvasShape, TheCanvasTakesTheScreensShapeFromFourThirdsToTwentyOneNinths) {
    struct Case {
        int width, height;
        float want;
    };
    // The width stays 750 units, so the height is 750 * height / width, held between 1000 and
    // 1750: 780 x 1688 gives 1623.08, while 844 x 390 would give about 347 and is raised to 1000.
    // 546 x 972 works out at 1335.16 and still counts as the reference 1334; 540 x 972, at 1350,
    // does not.
    const Case cases[] = {
        {750, 1334, 1334},       // the reference screen
        {375, 667, 1334},        // the same shape at half the pixels
        {546, 972, 1334},        // a desktop window of the reference shape, rounded to whole pixels
        {540, 972, 1350},        // a window dragged a little narrower
        {780, 1688, 1623.0769f}, // a phone, 19.5:9
        {860, 1864, 1625.5814f}, // a larger phone
        {768, 1024, 1000},       // a tablet, 4:3
        {900, 2100, 1750},       // 21:9
        {844, 390, 1000},        // a phone held sideways: 4:3, the sides letterboxed
        {500, 2000, 1750},       // taller than 21:9: top and bottom letterboxed
        {0, 0, 1334},            // no output yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_NEAR(Canvas::heightFor(c.width, c.height), c.want, 1e-3f);
    }
    // Compared exactly, since the loop above would let a height that is off by a rounding error
    // pass.
    EXPECT_EQ(Canvas::heightFor(750, 1334), Canvas::kHeight) << "the reference shape is exactly the reference height";
}

TEST_F(UiLayoutTest, OnAnyScreenTheTopStaysOnTopTheBottomAtTheBottomAndTheMiddleInTheMiddle) {
    struct Case {
        const char* name;
        Layout layout;
        Rect (*want)(float height);
    };
    const Case cases[] = {
        {"top bar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 200}}, [](float) { return Rect{0, 0, 750, 200}; }},
        {"bottom bar", {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 232}},
         [](float h) { return Rect{0, h - 232, 750, 232}; }},
        {"popup box", {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {620, 600}},
         [](float h) { return Rect{65, h / 2 - 300, 620, 600}; }},
        {"whole screen", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, [](float h) { return Rect{0, 0, 750, h}; }},
    };
    for (float height : {Canvas::kMinHeight, Canvas::kHeight, 1623.0f, Canvas::kMaxHeight}) {
        // shape keeps the canvas at this height for the pass. root lives on from one height to the
        // next, so the UI is touched after the change and before a rect is read.
        CanvasHeight shape(height);
        engine.scene().touchAllUi();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at height " + std::to_string(height));
            GameObject* o = engine.createObject(c.name, root);
            place(o, c.layout);
            expectRect(RectTransform::rectOf(*o), c.want(height));
            EXPECT_EQ(RectTransform::rectOf(*root), Canvas::rect());
            // The engine is not ticked here, so the destroyed object is flushed by hand before the
            // next case.
            engine.destroy(o);
            engine.scene().flushDestroyed();
        }
    }
}

TEST_F(UiLayoutTest, AScreenFitBoxShrinksAboutItsPivotOnlyWhereTheScreenIsTooShortForIt) {
    struct Case {
        float screen, box, above, scale;  // `above`: the box's middle this far above the screen's
    };
    // The fit keeps 12 units free at the top and at the bottom. The last box has its middle 17
    // above the screen's, so 500 - 17 - 12 = 471 units are left above it for a half height of 500,
    // a scale of 0.942: its top comes to 12 and its bottom to 954.
    const Case cases[] = {
        {1334, 1110, 0, 1},                          // fits the reference screen: untouched
        {1000, 900, 0, 1},                           // fits with room to spare
        {1000, 1110, 0, (1000 - 24) / 1110.0f},      // a tablet: shrunk to the screen less the margins
        {1000, 976, 0, 1},                           // exactly fits with its margins
        {1000, 1000, 17, (500 - 17 - 12) / 500.0f},  // off the middle: its nearer edge decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " tall on a screen of " + std::to_string(c.screen));
        CanvasHeight shape(c.screen);
        GameObject* o = engine.createObject("box", root);
        place(o, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, c.above}, {600, c.box}});
        o->addComponent<ScreenFit>();
        // A second update would shrink the box again if the fit measured the rect it had already
        // scaled.
        for (int frame = 0; frame < 2; ++frame) engine.scene().updateComponents();  // settled, not creeping
        const Rect r = RectTransform::rectOf(*o);
        EXPECT_NEAR(o->transform().localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(r.height, c.box * c.scale, 1e-2f);
        EXPECT_NEAR(r.center().y, c.screen / 2 - c.above, 1e-2f) << "it stays where its pivot is";
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.yMax(), c.screen);
        engine.destroy(o);
        engine.scene().flushDestroyed();
    }
}

}  // namespace
