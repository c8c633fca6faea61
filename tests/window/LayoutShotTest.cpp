// What a player reads and presses: the HUD and every popup of the real game,
// drawn offscreen with the longest texts they take, on the reference screen, a
// phone's taller one and a tablet's squatter one. Each text's ink is found
// by drawing the screen once more with that text emptied; what changed must
// lie inside the text's rect and inside the box it sits on. Every button
// shown must be on the screen, big enough for a thumb and the widget a press
// at its middle reaches.
#include "tests/game/DuelFixture.h"
#include "tests/window/DrawFixture.h"
#include "tests/support/CanvasHeight.h"

#include "game/data/RecordField.h"
#include "game/ui/MgrUI.h"
#include "engine/platform/Ads.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using eng::GameObject;
using eng::Rect;

// The longest number a BigInt shows: four digits and the widest unit.
constexpr const char* kLongAmount = "999.9bm";
// The longest a rebirth rate shows: a float's seven digits with its exponent.
constexpr const char* kLongRate = "3.402823e+38%";
// A press by a thumb needs this much on each side (canvas units).
constexpr float kThumb = 56;

// A screen the layout is checked on, in pixels, and the least a press needs there (canvas
// units). A tablet's canvas unit is about twice a phone's on the glass (768 against 390 CSS
// pixels for the same 750 units), so its popups shrunk to the squat screen still leave
// buttons bigger to a thumb than the phone's.
struct Shape {
    const char* name;
    int width, height;
    float thumb = kThumb;
};

struct Screen {
    const char* name;
    const char* popup;  // nullptr: the HUD alone
    const char* param;  // the popup's parameter, or nullptr
    std::function<void(eng::Engine&)> prepare;
    std::vector<std::pair<std::string, std::string>> longest;  // path -> its longest text
    bool adReady = true;  // false: the advertisement buttons' no-fill twins show
    const char* root = nullptr;  // what is looked at when it is neither the HUD nor a popup
    bool scrolledDown = false;    // its list scrolled to the end
};

bool inside(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string show(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

std::string pathOf(const GameObject* obj) {
    std::string p = obj->name();
    for (const GameObject* up = obj->parent(); up; up = up->parent()) p = up->name() + "/" + p;
    return p;
}

// What the scroll views' viewports above `obj` let be seen of it; a rect larger
// than any screen when there is none, so that only the screen's edges count.
Rect listArea(const GameObject* obj) {
    Rect area{-1e6f, -1e6f, 2e6f, 2e6f};
    for (const GameObject* up = obj->parent(); up; up = up->parent())
        if (up->getComponent<eng::RectMask>()) area = intersect(area, eng::RectTransform::rectOf(*up));
    return area;
}

// Whether a text shows a number that overflowed ("inf%", "nan", "+-9.22Q") instead of a figure.
bool showsNoNumber(const std::string& text) {
    if (text.find("+-") != std::string::npos) return true;
    for (const char* word : {"inf", "nan"})
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const bool before = at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]));
            const size_t end = at + 3;
            const bool after = end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]));
            if (!before && !after) return true;
        }
    return false;
}

// The box a text is drawn on: the nearest object at or above it with an image; the screen without one.
Rect boxOf(const GameObject* obj) {
    for (const GameObject* up = obj; up; up = up->parent())
        if (up->getComponent<eng::Image>()) return eng::RectTransform::rectOf(*up);
    return eng::Canvas::rect();
}

class LayoutShotTest : public duel::DuelWorld {
protected:
    // The screen looked at: the reference one unless a test of several shapes says otherwise.
    virtual Shape shape() const { return {"reference", 750, 1334}; }

    void SetUp() override {
        // The canvas takes the screen's shape before the scene is laid out, as the front ends do.
        shape_.emplace(eng::Canvas::heightFor(shape().width, shape().height));
        duel::DuelWorld::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(display_.open(window::Display::Mode::Offscreen, shape().width, shape().height))
            << display_.error();
        renderer_ = std::make_unique<window::FrameRenderer>(display_.renderer());
    }
    void TearDown() override {
        renderer_.reset();
        display_.close();
        duel::DuelWorld::TearDown();
        shape_.reset();
    }

    // The level's reward is ready and no upgrade is affordable: the level-up
    // button and the four grey twins show.
    duel::PlayerRecord record() const override {
        duel::PlayerRecord r;
        r.stage = "1,3,0,45,1,3,500000,true,true,true";
        r.enemy = "0,60000000000,60000000000,30000,2430";  // no kill while the screens are looked at
        return r;
    }
    // Two fans won far up and two not; four skins owned, the fourth worn: both kinds of row show.
    void store(eng::Prefs& prefs) const override {
        prefs.setString("Fans", "80|2|999,True,15|0,False,0|999,True,25|0,False,0");
        prefs.setString("Skin", "0,1,2,3|3|4");
    }

    // Whether an opaque image drawn after `g` hides all of `r`: a grey twin over
    // its button, the level bar over the level-up button, a locked row's cover.
    bool covered(const eng::Graphic* g, const Rect& r) {
        const auto& items = tree_.collect(*engine);
        auto at = std::find_if(items.begin(), items.end(), [g](const eng::UiItem& i) { return i.graphic == g; });
        if (at == items.end()) return false;
        for (auto i = at + 1; i != items.end(); ++i) {
            const auto* image = dynamic_cast<const eng::Image*>(i->graphic);
            if (image && image->color().a > 0.95f && inside(r, intersect(i->rect, i->clip), 0)) return true;
        }
        return false;
    }

    window::Capture draw() {
        renderer_->draw(*engine, display_.view());
        window::Capture frame;
        EXPECT_TRUE(display_.capture(frame));
        display_.present();
        return frame;
    }

    // The box around the pixels where two frames differ, and how many of them
    // change strongly enough to read.
    static std::pair<Rect, long> difference(const window::Capture& a, const window::Capture& b) {
        int lx = a.width, ly = a.height, hx = -1, hy = -1;
        long strong = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                Rgb p = Rgb::of(a.at(x, y)), q = Rgb::of(b.at(x, y));
                if (p.near(q, 0)) continue;
                lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
                if (std::abs(p.brightness() - q.brightness()) >= 150) ++strong;
            }
        if (hx < 0) return {Rect{}, 0};
        return {Rect::fromCorners({static_cast<float>(lx), static_cast<float>(ly)},
                                  {static_cast<float>(hx + 1), static_cast<float>(hy + 1)}),
                strong};
    }

    // The contrast of a text against what it is drawn on, as small text is judged: its colour
    // against the mean of the pixels under its ink (its rim's colour when it has a rim).
    static double contrast(const eng::Text& t, const window::Capture& under, const Rect& ink) {
        auto luminance = [](double r, double g, double b) {
            auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
        };
        const eng::Color c = t.color();
        const double ink_ = luminance(c.r, c.g, c.b);
        double back;
        if (t.outline() > 0 && t.outlineColor().a > 0.6f) {
            const eng::Color o = t.outlineColor();
            back = luminance(o.r, o.g, o.b);
        } else {
            double r = 0, g = 0, b = 0;
            long n = 0;
            for (int y = std::max(0, int(ink.y)); y < std::min(under.height, int(ink.yMax())); ++y)
                for (int x = std::max(0, int(ink.x)); x < std::min(under.width, int(ink.xMax())); ++x, ++n) {
                    Rgb p = Rgb::of(under.at(x, y));
                    r += p.r, g += p.g, b += p.b;
                }
            if (n == 0) return 21;
            back = luminance(r / n / 255, g / n / 255, b / n / 255);
        }
        return (std::max(ink_, back) + 0.05) / (std::min(ink_, back) + 0.05);
    }

    // A box of output pixels in canvas units.
    Rect inCanvas(const Rect& pixels) const {
        if (pixels.width <= 0) return pixels;
        const window::CanvasView v = display_.view();
        const eng::Vec2 a = v.toCanvas({pixels.x, pixels.y}), b = v.toCanvas({pixels.xMax(), pixels.yMax()});
        return Rect::fromCorners(a, b);
    }

    // Every shown text under `root` sits inside its rect and its box, on the screen, readably.
    void checkTexts(GameObject* root) {
        std::vector<eng::Text*> texts;
        root->getComponentsInChildren<eng::Text>(texts);
        const window::Capture whole = draw();
        int looked = 0;
        for (eng::Text* t : texts) {
            GameObject* obj = t->gameObject();
            if (!obj->activeInHierarchy() || t->text().empty()) continue;
            const Rect rect = eng::RectTransform::rectOf(*obj), list = listArea(obj);
            if (intersect(rect, list).width <= 0) continue;  // scrolled out of its list
            const std::string was = t->text();
            t->setText("");
            const window::Capture without = draw();
            t->setText(was);
            auto [inkPixels, strong] = difference(whole, without);
            const Rect ink = inCanvas(inkPixels);
            SCOPED_TRACE(pathOf(obj) + " \"" + was + "\" in " + show(rect) + ", ink " + show(ink));
            ++looked;
            EXPECT_FALSE(showsNoNumber(was)) << "a number that cannot be read";
            const bool whollySeen = inside(rect, list, 0) && !covered(t, intersect(rect, boxOf(obj)));
            if (whollySeen) {
                EXPECT_GT(ink.width, 0) << "the text is not drawn, or is covered";
                EXPECT_GE(strong, 20) << "too little contrast to read";
                if (ink.width > 0 && t->color().a > 0.9f) {
                    // Large type, which reads at 3:1, is 24 px on a phone's screen 375 px across:
                    // 48 canvas units.
                    const double least = t->fontSize() >= 48 ? 3 : 4.5;
                    EXPECT_GE(contrast(*t, without, inkPixels), least) << "below the contrast its size needs";
                }
            }
            if (ink.width <= 0) continue;
            EXPECT_TRUE(inside(ink, rect)) << "the text runs out of its rect";
            EXPECT_TRUE(inside(ink, boxOf(obj))) << "the text runs out of the box it sits on " << show(boxOf(obj));
            EXPECT_TRUE(inside(rect, eng::Canvas::rect(), 0)) << "the text's rect is off the screen";
        }
        EXPECT_GT(looked, 0) << "no text to look at";
    }

    // Every shown button, toggle and field under `root` is on the screen, thumb-sized and on top.
    void checkButtons(GameObject* root) {
        std::vector<eng::Selectable*> widgets;
        root->getComponentsInChildren<eng::Selectable>(widgets);
        for (eng::Selectable* s : widgets) {
            GameObject* obj = s->gameObject();
            if (!obj->activeInHierarchy() || !s->enabled()) continue;
            const Rect rect = eng::RectTransform::rectOf(*obj);
            if (!inside(rect, listArea(obj), 0)) continue;  // partly scrolled away; the list moves it
            if (eng::Graphic* face = s->targetGraphic();
                face && covered(face, eng::RectTransform::rectOf(*face->gameObject())))
                continue;
            SCOPED_TRACE(pathOf(obj) + " at " + show(rect));
            EXPECT_TRUE(inside(rect, eng::Canvas::rect(), 0)) << "off the screen";
            EXPECT_GE(std::min(rect.width, rect.height), shape().thumb) << "too small for a thumb";
            EXPECT_EQ(eng::EventSystem::selectableAt(rect.center()), s) << "a press at its middle goes elsewhere";
        }
    }

    // No band across a popup's panel, between its shown widgets or at its ends,
    // is taller than its buttons: hidden buttons leave no hole.
    void checkBands(GameObject* body) {
        const Rect panel = eng::RectTransform::rectOf(*body);
        std::vector<std::pair<float, float>> spans;
        float button = 0;
        for (const auto& c : body->children()) {
            if (!c->activeSelf() || c->name() == "face") continue;
            const Rect r = eng::RectTransform::rectOf(*c);
            spans.emplace_back(r.y, r.yMax());
            if (c->getComponent<eng::Selectable>()) button = std::max(button, r.height);
        }
        std::sort(spans.begin(), spans.end());
        float reached = panel.y;
        for (auto [top, bottom] : spans) {
            EXPECT_LE(top - reached, button) << "an empty band from " << reached << " to " << top;
            reached = std::max(reached, bottom);
        }
        EXPECT_LE(panel.yMax() - reached, button) << "an empty band from " << reached << " to the panel's foot";
    }

    // An advertisement loads in half a second of frames once there is fill again.
    void setAds(bool ready) {
        if (ready == adReady_) return;
        adReady_ = ready;
        eng::platform::Ads::instance().setPolicy(ready ? eng::platform::AdPolicy::Always
                                                       : eng::platform::AdPolicy::NoFill);
        frames(ready ? 60 : 2);
    }

    static int failures() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    }

    void check(const Screen& screen) {
        SCOPED_TRACE(screen.name);
        const int before = failures();
        setAds(screen.adReady);
        if (screen.prepare) screen.prepare(*engine);
        std::string root = screen.root ? screen.root : "UIRoot/Panel";
        if (screen.popup) {
            ASSERT_TRUE(MgrUI::instance()->showPanel(screen.popup, true,
                                                     screen.param ? BaseUI::Param(screen.param) : std::nullopt));
            root = "UIRoot/PopRoot/" + std::string(MgrUI::PanelOf(screen.popup));
        }
        frames(2);
        if (screen.scrolledDown) {
            std::vector<eng::ScrollView*> lists;
            engine->find(root)->getComponentsInChildren<eng::ScrollView>(lists);
            ASSERT_EQ(lists.size(), 1u);
            lists[0]->setVerticalNormalizedPosition(0);
            frames(1);
        }
        for (const auto& [path, text] : screen.longest) {
            GameObject* obj = engine->find(root + "/" + path);
            ASSERT_NE(obj, nullptr) << path;
            ASSERT_NE(obj->getComponent<eng::Text>(), nullptr) << path;
            obj->getComponent<eng::Text>()->setText(text);
        }
        GameObject* at = engine->find(root);
        ASSERT_NE(at, nullptr);
        ASSERT_TRUE(at->activeInHierarchy());
        if (screen.popup) {
            // Nothing else (the boss entry's cover, say) lies over the popup's box.
            GameObject* body = at->child(0);
            const eng::Graphic* top = eng::EventSystem::widgetAt(eng::RectTransform::rectOf(*body).center());
            ASSERT_TRUE(top && (top->gameObject() == body || top->gameObject()->isChildOf(body)))
                << "the popup is not on top";
        }
        checkTexts(at);
        checkButtons(at);
        if (screen.popup) checkBands(at->child(0));
        if (failures() != before) keep(screen.name);
        if (screen.popup) MgrUI::instance()->showPanel(screen.popup, false);
    }

    // The picture of a failing screen, for a person to look at.
    void keep(const std::string& name) {
        auto dir = std::filesystem::temp_directory_path() / ("slap-layout-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::string why, file = (dir / (std::string(shape().name) + ", " + name + ".png")).string();
        draw();
        if (display_.savePng(file, why)) std::cerr << "  " << name << ": " << file << "\n";
    }

    std::optional<CanvasHeight> shape_;
    window::Display display_;
    std::unique_ptr<window::FrameRenderer> renderer_;
    eng::UiTree tree_;
    bool adReady_ = false;
};

// The upgrade buttons' texts at their longest, on the buttons and, where there are, their grey twins.
std::vector<std::pair<std::string, std::string>> longUpgrades(bool twins) {
    std::vector<std::pair<std::string, std::string>> l;
    for (std::string b : {"HP_Btn", "ATK_Btn", "CTR_Btn", "CTR_DMG_Btn"})
        for (const std::string& button : twins ? std::vector{b, b + "_gray"} : std::vector{b}) {
            const std::string at = "Bottom/" + button + "/";
            l.insert(l.end(), {{at + "level", "LV 9999"}, {at + "content", kLongAmount},
                               {at + "augmenter", std::string("(+") + kLongAmount + ")"}, {at + "price", kLongAmount}});
        }
    return l;
}

// The HUD's texts at their longest, on the top bar and on the four upgrades and their twins.
std::vector<std::pair<std::string, std::string>> longHud() {
    std::vector<std::pair<std::string, std::string>> l = {
        {"Top/Coin_Btn/Text", kLongAmount},
        {"Top/Diamond_Btn/Text", "99999"},
        {"Top/fillBg/level", "LV 9999"},
        {"Top/title/cuplevel", "1/32\n final"},
        {"Top/title/cuplevelnex", "semi\nfinal"},
        {"Top/title/cup", "Rio de Janeiro Cup Season 12"},
        {"Top/title/killCountBg/killCount", "9999/9999"},
        {"Top/title_boss/cuplevelnex", "1/32\n final"},
        {"Top/title_boss/cup", "Rio de Janeiro Cup Season 12"},
    };
    const auto upgrades = longUpgrades(true);
    l.insert(l.end(), upgrades.begin(), upgrades.end());
    return l;
}

void setActive(eng::Engine& e, const char* path, bool on) { e.find(path)->setActive(on); }

// The same checks on a phone's taller screen and a tablet's squatter one.
class LayoutOnShapeTest : public LayoutShotTest, public ::testing::WithParamInterface<Shape> {
protected:
    Shape shape() const override { return GetParam(); }
};

TEST_P(LayoutOnShapeTest, EveryTextFitsItsBoxAndEveryButtonIsOnScreenOnTheHudAndEachPopup) {
    const auto hud = longHud();
    const Screen screens[] = {
        {"hud, level ready and every upgrade too dear", nullptr, nullptr, nullptr, hud},
        {"hud after a lost boss fight, every upgrade affordable", nullptr, nullptr,
         [](eng::Engine& e) {
             PlayerManager::instance().ChangeMoney(BigInt("999000000000000"), true);
             setActive(e, "UIRoot/Panel/Top/title/BossBtn", true);
         },
         hud},
        {"hud in a boss fight", nullptr, nullptr,
         [](eng::Engine& e) {
             setActive(e, "UIRoot/Panel/Top/title", false);
             setActive(e, "UIRoot/Panel/Top/title_boss", true);
         },
         hud},
        {"boss reward", "PopWin", nullptr, nullptr, {{"Bg/Premiums/coin/Text", std::string("+") + kLongAmount}}},
        {"boss reward, no advertisement", "PopWin", nullptr, nullptr, {}, false},
        {"boss defeat", "PopDied", nullptr, nullptr, {{"Bg/GetByDiam/youhave", "99999"}}},
        {"boss defeat, no advertisement", "PopDied", nullptr, nullptr, {}, false},
        {"level reward", "PopLevelUp", nullptr, nullptr, {{"Bg/Premiums/Coin", std::string("+") + kLongAmount}}},
        {"level reward, no advertisement", "PopLevelUp", nullptr, nullptr, {}, false},
        {"fans", "PopFans", nullptr, nullptr, {}},
        {"skins", "PopSkin", nullptr, nullptr, {}},
        {"skins, the end of the list", "PopSkin", nullptr, nullptr, {}, true, nullptr, true},
        {"cup tour", "PopMap", nullptr, nullptr, {}},
        {"cup tour, the end of the list", "PopMap", nullptr, nullptr, {}, true, nullptr, true},
        {"triple speed offer", "PopPremiums", "0", nullptr, {}},
        {"triple coins offer", "PopPremiums", "1", nullptr, {}},
        {"triple attack offer", "PopPremiums", "2", nullptr, {}},
        {"coin gift", "PopPremiums", "3", nullptr, {{"Bg/Premiums/Coin", std::string("+") + kLongAmount}}},
        {"diamond gift", "PopPremiums", "4", nullptr, {}},
        {"diamond gift, no advertisement", "PopPremiums", "4", nullptr, {}, false},
        {"rebirth locked", "PopRebirth", nullptr, nullptr,
         {{"BG/Rebirth/now", kLongRate}, {"BG/Rebirth/next", kLongRate}, {"BG/LockedBtn/Text", "10000015 LEVEL"}}},
        {"rebirth open", "PopRebirth", nullptr, [](eng::Engine&) { PlayerData::instance().level = 40; },
         {{"BG/Rebirth/now", kLongRate}, {"BG/Rebirth/next", kLongRate}}},
        {"settings", "PopSetting", nullptr, nullptr, {}},
        {"name", "PopName", nullptr, nullptr, {}},
        {"tutorial, its bar and level-up button lit over the mask", nullptr, nullptr,
         [](eng::Engine& e) {
             for (const char* part : {"mask", "hintBg", "Bottom", "LevelUp_Btn"})
                 setActive(e, (std::string("UIRoot/GuidePanel/") + part).c_str(), true);
             e.find("UIRoot/GuidePanel/hintBg/hint")->getComponent<eng::Text>()->setText("Click Coin");
         },
         longUpgrades(false), true, "UIRoot/GuidePanel"},
        // Last: the cover stays over whatever opens while it shows.
        {"boss entry", nullptr, nullptr,
         [this](eng::Engine&) {
             MgrUI::instance()->ShowLoading("1/32\n final\nRio de Janeiro Cup Season 12");
             frames(40);  // the caption has dropped in and holds
         },
         {}, true, "UIRoot/loading"},
    };
    for (const Screen& s : screens) check(s);
}

// The tutorial's level-up and bonus popups offer one guide button where the
// others offer three; the panel closes up round it.
TEST_F(LayoutShotTest, TheTutorialsPopupsLeaveNoHoleWhereTheirAdvertisementButtonsHide) {
    const struct {
        int step;
        const char* popup;
        const char* param;
    } cases[] = {{3, "PopLevelUp", nullptr}, {5, "PopPremiums", "2"}, {20, "PopLevelUp", nullptr}};
    for (const auto& c : cases) {
        PlayerManager::instance().setGuideStep(c.step);
        const std::string name = std::string(c.popup) + " at the tutorial's step " + std::to_string(c.step);
        check({name.c_str(), c.popup, c.param, nullptr, {}});
    }
}

// The scene-change cover at rest hides everything under it, whatever opens
// while it shows: the same pixels as with the HUD, the popups, the tutorial's
// overlay and the duel all gone, so nothing shows through but its own caption.
TEST_F(LayoutShotTest, TheLoadingCoverAtRestHidesEverythingButWhatItAnnounces) {
    const struct {
        const char* what;
        std::function<void(eng::Engine&)> prepare;
    } cases[] = {
        {"the hud", nullptr},
        {"the tutorial's upgrade cards lit over its mask",
         [](eng::Engine& e) {
             for (const char* part : {"mask", "hintBg", "Bottom", "LevelUp_Btn"})
                 setActive(e, (std::string("UIRoot/GuidePanel/") + part).c_str(), true);
         }},
        {"a popup", [](eng::Engine&) { MgrUI::instance()->showPanel("PopSetting", true); }},
    };
    const char* under[] = {"UIRoot/Panel", "UIRoot/PopRoot", "UIRoot/GuidePanel", "UIRoot/effectRoot", "Root"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MgrUI::instance()->ShowLoading("semi\nfinal\nRio de Janeiro Cup Season 12");
        frames(40);                         // dropped in and holding
        if (c.prepare) c.prepare(*engine);  // opened while the cover shows
        frames(1);
        const window::Capture over = draw();
        std::vector<std::pair<GameObject*, bool>> hidden;
        for (const char* path : under) {
            GameObject* obj = engine->find(path);
            ASSERT_NE(obj, nullptr) << path;
            hidden.emplace_back(obj, obj->activeSelf());
            obj->setActive(false);
        }
        const window::Capture alone = draw();
        for (auto [obj, was] : hidden) obj->setActive(was);
        auto [seen, strong] = difference(over, alone);
        EXPECT_EQ(seen.width, 0) << "something shows through the cover at " << show(seen);
        if (seen.width > 0) keep(std::string("cover over ") + c.what);
        MgrUI::instance()->showPanel("PopSetting", false);
        for (const char* part : {"mask", "hintBg", "Bottom", "LevelUp_Btn"})
            setActive(*engine, (std::string("UIRoot/GuidePanel/") + part).c_str(), false);
        frames(60);  // the cover has gone
    }
}

// Every field of the records at the largest value it can hold, and no text
// written by the test: what the game itself writes must fit and read.
class LargestValuesShotTest : public LayoutShotTest {
protected:
    // "999.9bm" on screen: four nines and the widest unit, past which only "Max" shows.
    static std::string largestAmount() { return "9999" + std::string(132, '0'); }

    duel::PlayerRecord record() const override {
        const std::string big = largestAmount(), most = std::to_string(RecordField::kMaxCount);
        duel::PlayerRecord r;
        // One kill short of the largest stage's target, so the counter shows both numbers.
        r.stage = most + ",300000003," + big + ",2147483647," + most + "," + most + "," + big + ",true,true,true";
        r.hp = most + "," + big + "," + big;
        r.atk = most + "," + big + "," + big;
        r.ctr = most + "," + big + ",1";
        r.ctrDmg = most + "," + big + ",10000000";
        // Opponents past any attack, so that no kill changes the screens while they are looked at.
        const std::string tough = "1" + std::string(300, '0');
        r.enemy = "0," + tough + "," + tough + "," + big + ",2430";
        r.boss = "0," + tough + "," + tough + "," + tough + "," + big + ",2000,true";
        r.rebirth = "1000000";
        return r;
    }
    void store(eng::Prefs& prefs) const override {
        const std::string most = std::to_string(RecordField::kMaxCount);
        // A fan's rate at its largest level: its steps summed over a hundred million levels.
        prefs.setString("Fans", "2147483647|2|" + most + ",True,1e14|0,False,0|" + most + ",True,1e14|0,False,0");
        prefs.setString("Skin", "0,1,2,3|3|4");
    }
};

TEST_F(LargestValuesShotTest, EveryNumberTheGameWritesFitsItsBoxAtTheLargestValueItsFieldHolds) {
    const Screen screens[] = {
        {"hud", nullptr, nullptr, nullptr, {}},
        {"hud after a lost boss fight",
         nullptr,
         nullptr,
         [](eng::Engine& e) { setActive(e, "UIRoot/Panel/Top/title/BossBtn", true); },
         {}},
        {"boss reward", "PopWin", nullptr, nullptr, {}},
        {"boss defeat", "PopDied", nullptr, nullptr, {}},
        {"level reward", "PopLevelUp", nullptr, nullptr, {}},
        {"fans", "PopFans", nullptr, nullptr, {}},
        {"cup tour", "PopMap", nullptr, nullptr, {}},
        {"coin gift", "PopPremiums", "3", nullptr, {}},
        {"rebirth", "PopRebirth", nullptr, nullptr, {}},
    };
    for (const Screen& s : screens) check(s);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutOnShapeTest,
                         ::testing::Values(Shape{"reference", 750, 1334}, Shape{"phone", 780, 1688},
                                           Shape{"tablet", 768, 1024, 44}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
