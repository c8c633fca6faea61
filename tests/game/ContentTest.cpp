// The shipped content against what the game looks up: scene paths, opponent
// models and looks, controllers, names, flags, clips, the interface, maps and
// their pictures.
#include "game/boot/GameComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/scene/Component.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/Physics.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

using eng::GameObject;

namespace {

// Tests that tick the engine advance it by this fixed step, so frame counts convert straight to
// simulated time: 60 frames are one second, and a 600-frame limit is ten.
constexpr float kFrame = 1.0f / 60.0f;
// Relative to a model's root, not to the scene, so it is passed to find() on the model itself. It
// matches the bone names in the content exactly, spaces included, and shares its route with kHead
// as far as the neck.
const std::string kHand =
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 R Clavicle/"
    "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand";
const std::string kHead = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 Head";

// SLAP_CONTENT_DIR is a macro that has to be defined when this file is built. Each test makes its
// own engine from this config, so a scene or prefab loaded by one test is not left behind in the
// engine of the next.
eng::EngineConfig shippedContent() {
    eng::EngineConfig config;
    config.contentDir = SLAP_CONTENT_DIR;
    return config;
}

// Warnings and plain messages are dropped, so they don't fail a test. Callers compare the result
// with an empty vector instead of asking whether it is empty, because gtest then prints the
// offending messages when the check fails.
std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& line : eng::Log::take())
        if (line.level == eng::LogLevel::Error) out.push_back(line.text);
    return out;
}

// Counts the impacts its model's animation sends, and where the model's hand is at each.
class ImpactLog final : public eng::ComponentOf<ImpactLog> {
public:
    void awake() override {
        handleEvent("Hit", [this] {
            // Every event is counted, but a position is stored only when the hand bone is found,
            // so handAtHit can be shorter than hits. The position has to be taken inside the
            // handler, because the hand keeps moving after the impact.
            ++hits;
            if (GameObject* hand = gameObject()->find(kHand)) handAtHit.push_back(hand->transform().position());
        });
    }
    int hits = 0;
    std::vector<eng::Vec3> handAtHit;
};

// The main scene loaded with its boot object held back, so nothing but the content runs.
struct ContentScene : ::testing::Test {
    eng::Engine engine{shippedContent()};
    bool loaded = false;

    // The order matters. Component types are registered before the scene that uses them is loaded,
    // the log is cleared so that earlier messages don't count against this load, and the boot
    // object is switched off before any tick can run it.
    void SetUp() override {
        registerGameComponents();
        eng::Log::clear();
        // The result is kept instead of asserted here. The tests using this fixture assert it
        // first, since much of what follows uses looked-up objects directly.
        loaded = engine.resources().loadScene("level01");
        if (GameObject* boot = engine.find("Main")) boot->setActive(false);
    }
    GameObject* at(const std::string& path) { return engine.find(path); }
    void runFor(float seconds) {
        // Whole frames are run until the summed time reaches the target, so one second is about 60
        // ticks. Rounding in the float sum can add one more, so don't rely on an exact count.
        for (float t = 0; t < seconds; t += kFrame) engine.tick(kFrame);
    }
};

// A signature of how a model looks: every shape's kind, colour and size in tree order.
std::string looks(const GameObject& obj) {
    // Positions and object names don't enter the signature. Two models count as different only
    // through the kind, colour, width or height of their shapes, or through the order in which
    // those come.
    std::string s;
    if (const auto* m = obj.getComponent<eng::MeshRenderer>()) {
        eng::Color c = m->displayColor();
        eng::Vec3 z = m->size();
        s += std::to_string(static_cast<int>(m->primitive())) + ":" + std::to_string(c.r) + "," +
             std::to_string(c.g) + "," + std::to_string(c.b) + ":" + std::to_string(z.x) + "," +
             std::to_string(z.y) + ";";
    }
    // The walk is depth first and adds no mark for nesting, so a shape gives the same text whether
    // it is a child or a later sibling. Reordering children changes the signature.
    for (const auto& ch : obj.children()) s += looks(*ch);
    return s;
}

}  // namespace

TEST_F(ContentScene, HoldsEveryObjectTheDuelLooksUpWithTheRightParts) {
    ASSERT_TRUE(loaded);
    using Check = std::function<bool(GameObject&)>;
    // The argument is only a carrier for a type: std::type_identity lets the lambda learn T
    // without a component being constructed. What comes back is a Check that passes when the
    // object itself, not a child, holds a T.
    auto has = [](auto tag) {
        using T = typename decltype(tag)::type;
        return Check([](GameObject& o) { return o.getComponent<T>() != nullptr; });
    };
    auto any = Check([](GameObject&) { return true; });
    struct Row {
        std::string path;
        Check check;
    };
    const std::vector<Row> rows = {
        {"Main", any},
        {"pos_Camer", any},
        {"pos_Camer_pop", any},
        {"pos_camer_boss", any},
        {"pos_Camer/Main Camera", has(std::type_identity<eng::Camera>{})},
        {"EventSystem", has(std::type_identity<eng::EventSystem>{})},
        {"Root/deskRoot/zhuozi", has(std::type_identity<eng::Animator>{})},
        {"Root/Player", any},
        {"Root/Player/Canvas", has(std::type_identity<eng::Canvas>{})},
        {"Root/Player/Canvas/hp/hpFill", has(std::type_identity<eng::Image>{})},
        {"Root/Player/Canvas/hp/hp_text", has(std::type_identity<eng::Text>{})},
        {"Root/Player/Canvas/hp/name", has(std::type_identity<eng::Text>{})},
        {"Root/Player/Canvas/hp/movetext", has(std::type_identity<eng::Text>{})},
        {"Root/Enemy", any},
        {"Root/Enemy/Canvas", has(std::type_identity<eng::Canvas>{})},
        {"Root/Enemy/Canvas/hp/hpFill", has(std::type_identity<eng::Image>{})},
        {"Root/Enemy/Canvas/hp/hp_text", has(std::type_identity<eng::Text>{})},
        {"Root/Enemy/Canvas/hp/name", has(std::type_identity<eng::Text>{})},
        {"Root/Enemy/Canvas/hp/name/flag", has(std::type_identity<eng::Image>{})},
        {"Root/Enemy/Canvas/hp/movetext", has(std::type_identity<eng::Text>{})},
        {"Root/coinRoot/gold", any},
        {"Root/EffectRoot/GoldCoin", has(std::type_identity<eng::ParticleSystem>{})},
        {"Root/EffectRoot/Revive", has(std::type_identity<eng::ParticleSystem>{})},
        {"AudioManager/Sound", has(std::type_identity<eng::AudioSource>{})},
        {"UIRoot", has(std::type_identity<eng::Canvas>{})},
        {"UIRoot/Click", has(std::type_identity<eng::Button>{})},
        {"UIRoot/effectRoot/Win", has(std::type_identity<eng::ParticleSystem>{})},
        {"UIRoot/effectRoot/SpawnCoin/SpawnCoin/OutPoslist", any},
    };
    for (const Row& r : rows) {
        // A missing object ends the test at once, because the check below dereferences it. A
        // missing component is only recorded, so a single run can report several wrong parts.
        GameObject* obj = at(r.path);
        ASSERT_NE(obj, nullptr) << r.path;
        EXPECT_TRUE(r.check(*obj)) << r.path;
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});

    // The camera starts in the normal view, at its anchor.
    eng::Camera* cam = eng::Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    // Compared by pointer: the camera the engine treats as main has to be the very object under
    // the normal anchor, not just some camera in the scene.
    EXPECT_EQ(cam->gameObject(), at("pos_Camer/Main Camera"));
    EXPECT_EQ(cam->gameObject()->tag(), "MainCamera");

    // The tap area covers the screen and takes presses; the pictures over it do not.
    auto* click = at("UIRoot/Click")->getComponent<eng::Image>();
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->raycastTarget());
    // The size of the resolved rectangle is compared with the canvas, so the tap area must span it
    // whatever anchors or offsets produce that size.
    eng::Rect full = eng::RectTransform::rectOf(*at("UIRoot/Click"));
    EXPECT_FLOAT_EQ(full.width, eng::Canvas::kWidth);
    EXPECT_FLOAT_EQ(full.height, eng::Canvas::kHeight);
    for (const char* path : {"Root/Player/Canvas/hp/hpFill", "Root/Enemy/Canvas/hp/name/flag",
                             "UIRoot/effectRoot/SpawnCoin/SpawnCoin/coin0"})
        EXPECT_FALSE(at(path)->getComponent<eng::Image>()->raycastTarget()) << path;

    // The coin burst: at least as many out points as coin images.
    GameObject* burst = at("UIRoot/effectRoot/SpawnCoin/SpawnCoin");
    std::vector<eng::Image*> images;
    burst->getComponentsInChildren<eng::Image>(images, true);
    // Without this an empty burst would pass the next check, as zero points are enough for zero
    // images. Spare points are fine: 10 images with 12 points pass, 10 with 9 fail.
    ASSERT_FALSE(images.empty());
    EXPECT_GE(at("UIRoot/effectRoot/SpawnCoin/SpawnCoin/OutPoslist")->childCount(), images.size());
}

namespace {

// Object asks for existence alone. The other values each name the component that must sit on the
// object itself.
enum class Kind { Object, Text, Image, Button, Toggle, Input, Scroll };

bool isKind(GameObject& o, Kind k) {
    // There is no default case, so compilers that check enum switches can warn when a new Kind is
    // added without a test for it. The return after the switch covers a value outside the enum.
    switch (k) {
        case Kind::Object: return true;
        case Kind::Text: return o.getComponent<eng::Text>() != nullptr;
        case Kind::Image: return o.getComponent<eng::Image>() != nullptr;
        case Kind::Button: return o.getComponent<eng::Button>() != nullptr;
        case Kind::Toggle: return o.getComponent<eng::Toggle>() != nullptr;
        case Kind::Input: return o.getComponent<eng::InputField>() != nullptr;
        case Kind::Scroll: return o.getComponent<eng::ScrollView>() != nullptr;
    }
    return false;
}

struct Widget {
    std::string path;
    Kind kind;
};

// Every widget the HUD and the popups find by path, with what it must be.
std::vector<Widget> interfaceWidgets() {
    using K = Kind;
    // Paths that occur once are written out here, and the repeated rows and labels are appended by
    // the loops below. A widget the interface starts to look up should be added to one of the two.
    std::vector<Widget> w = {
        {"UIRoot/Panel", K::Object},
        {"UIRoot/Panel/Top", K::Object},
        {"UIRoot/Panel/Bottom", K::Object},
        {"UIRoot/Panel/Top/title", K::Object},
        {"UIRoot/Panel/Top/title_boss", K::Object},
        {"UIRoot/Panel/Top/Coin_Btn/Text", K::Text},
        {"UIRoot/Panel/Top/Diamond_Btn/Text", K::Text},
        {"UIRoot/Panel/Top/title/killCountBg/killCount", K::Text},
        {"UIRoot/Panel/Top/title/killCountBg/killFill", K::Image},
        {"UIRoot/Panel/Top/title/cup", K::Text},
        {"UIRoot/Panel/Top/title/cuplevel", K::Text},
        {"UIRoot/Panel/Top/title/cuplevelnex", K::Text},
        {"UIRoot/Panel/Top/title_boss/cup", K::Text},
        {"UIRoot/Panel/Top/title_boss/cuplevelnex", K::Text},
        {"UIRoot/Panel/Top/fillBg/level", K::Text},
        {"UIRoot/Panel/Top/fillBg/fill", K::Image},
        {"UIRoot/Panel/Top/fillBg", K::Image},
        {"UIRoot/Panel/Top/title/BossBtn", K::Button},
        {"UIRoot/Panel/Top/LevelUp_Btn", K::Button},
        {"UIRoot/Panel/Top/Setting_Btn", K::Button},
        {"UIRoot/Panel/Top/skinBtn", K::Button},
        {"UIRoot/Panel/Top/fansBtn", K::Button},
        {"UIRoot/Panel/Top/RebirthBtn", K::Button},
        {"UIRoot/Panel/Top/MapBtn", K::Button},
        {"UIRoot/PopRoot", K::Object},
        {"UIRoot/loading", K::Object},
        {"UIRoot/loading/title", K::Text},
        {"UIRoot/PopRoot/PopWin/Bg/ExitBtn", K::Button},
        {"UIRoot/PopRoot/PopWin/Bg/Get_ADBtn", K::Button},
        {"UIRoot/PopRoot/PopWin/Bg/Get_ADBtn_noFill", K::Button},
        {"UIRoot/PopRoot/PopWin/Bg/Premiums/coin/Text", K::Text},
        {"UIRoot/PopRoot/PopDied/Bg/ExitBtn", K::Button},
        {"UIRoot/PopRoot/PopDied/Bg/GetByDiam", K::Button},
        {"UIRoot/PopRoot/PopDied/Bg/GetByDiam/youhave", K::Text},
        {"UIRoot/PopRoot/PopDied/Bg/Get_ADBtn", K::Button},
        {"UIRoot/PopRoot/PopDied/Bg/Get_ADBtn_noFill", K::Button},
        {"UIRoot/PopRoot/PoplevelUp/Bg/LoseBtn", K::Button},
        {"UIRoot/PopRoot/PoplevelUp/Bg/Get_ADBtn", K::Button},
        {"UIRoot/PopRoot/PoplevelUp/Bg/Get_ADBtn_Nofill", K::Button},
        {"UIRoot/PopRoot/PoplevelUp/Bg/GuideBtn", K::Button},
        {"UIRoot/PopRoot/PoplevelUp/Bg/Premiums/Coin", K::Text},
        {"UIRoot/PopRoot/PopFans/BG/Scroll View/Viewport/Content", K::Object},
        {"UIRoot/PopRoot/PopFans/BG/UnlockBtn", K::Button},
        {"UIRoot/PopRoot/PopFans/BG/UnlockBtn/fillBG/Diamond", K::Image},
        {"UIRoot/PopRoot/PopFans/BG/UnlockBtn/fillBG/Diamond/Text", K::Text},
        {"UIRoot/PopRoot/PopFans/BG/Back", K::Button},
        {"UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content", K::Object},
        {"UIRoot/PopRoot/PopSkin/BG/Back", K::Button},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View", K::Scroll},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View/Viewport/item", K::Object},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View/Viewport/item/Unlocked", K::Image},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View/Viewport/item/locked", K::Image},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View/Viewport/item/lock", K::Object},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View/Viewport/item/cup", K::Text},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View/Viewport/item/rate", K::Text},
        {"UIRoot/PopRoot/PopMap/BG/Scroll View/Viewport/Content", K::Object},
        {"UIRoot/PopRoot/PopMap/BG/Back", K::Button},
        {"UIRoot/PopRoot/PopPremiums/Bg/Get_ADBtn", K::Button},
        {"UIRoot/PopRoot/PopPremiums/Bg/Get_ADBtn/Text", K::Text},
        {"UIRoot/PopRoot/PopPremiums/Bg/Get_ADBtn_nofill", K::Button},
        {"UIRoot/PopRoot/PopPremiums/Bg/LoseBtn", K::Button},
        {"UIRoot/PopRoot/PopPremiums/Bg/LoseBtn/Text", K::Text},
        {"UIRoot/PopRoot/PopPremiums/Bg/GuideBtn", K::Button},
        {"UIRoot/PopRoot/PopRebirth/BG/Back", K::Button},
        {"UIRoot/PopRoot/PopRebirth/BG/Get_ADBtn", K::Button},
        {"UIRoot/PopRoot/PopRebirth/BG/Get_ADBtn_noFill", K::Button},
        {"UIRoot/PopRoot/PopRebirth/BG/LockedBtn", K::Button},
        {"UIRoot/PopRoot/PopRebirth/BG/LockedBtn/Text", K::Text},
        {"UIRoot/PopRoot/PopRebirth/BG/GuidBtn", K::Button},
        {"UIRoot/PopRoot/PopRebirth/BG/Rebirth/now", K::Text},
        {"UIRoot/PopRoot/PopRebirth/BG/Rebirth/next", K::Text},
        {"UIRoot/PopRoot/PopSetting/BG/SFX/Toggle", K::Toggle},
        {"UIRoot/PopRoot/PopSetting/BG/Music/Toggle", K::Toggle},
        {"UIRoot/PopRoot/PopSetting/BG/Shock/Toggle", K::Toggle},
        {"UIRoot/PopRoot/PopSetting/BG/Back", K::Button},
        {"UIRoot/PopRoot/PopSetting/BG/nameBg/InputField", K::Input},
        {"UIRoot/PopRoot/PopSetting/BG/nameBg/InputField/Placeholder", K::Text},
        {"UIRoot/PopRoot/PopSetting/BG/nameBg/InputField/Text", K::Text},
        {"UIRoot/PopRoot/PopName/Bg/InputField", K::Input},
    };
    for (const char* label : {"time", "doubleSpeed", "doubleRevnue", "doubleATK", "Coin", "Diamond"})
        w.push_back({std::string("UIRoot/PopRoot/PopPremiums/Bg/Premiums/") + label, K::Text});
    for (const char* b : {"HP_Btn", "ATK_Btn", "CTR_Btn", "CTR_DMG_Btn"}) {
        // Each upgrade button has a second object with the "_gray" suffix carrying the same labels
        // and fill. The plain one must be a Button, while the gray one just has to exist. With six
        // entries per object, four buttons and two variants give 48 widgets.
        for (const std::string twin : {"", "_gray"}) {
            std::string at = std::string("UIRoot/Panel/Bottom/") + b + twin;
            w.push_back({at, twin.empty() ? K::Button : K::Object});
            for (const char* t : {"/level", "/content", "/augmenter", "/price"}) w.push_back({at + t, K::Text});
            w.push_back({at + "/levelFill/Fill", K::Image});
        }
    }
    const std::string fans = "UIRoot/PopRoot/PopFans/BG/Scroll View/Viewport/Content/";
    // Rows are named by their index, so the four must be called "0" to "3" under Content. Each
    // adds seven entries: the row as a Button, two plain objects, one image and three texts.
    for (int i = 0; i < 4; ++i) {
        std::string row = fans + std::to_string(i);
        w.push_back({row, K::Button});
        for (const char* o : {"/levelUpBtn", "/locked"}) w.push_back({row + o, K::Object});
        w.push_back({row + "/levelUpBtn/Diamond", K::Image});
        for (const char* t : {"/levelUpBtn/Diamond/Text", "/cont", "/LVBG/Text"}) w.push_back({row + t, K::Text});
    }
    const std::string skins = "UIRoot/PopRoot/PopSkin/BG/Scroll View/Viewport/Content/";
    // Twelve rows named "0" to "11", nine entries each. The row itself is a Toggle and holds a
    // separate Button for the locked state, so both components are required, on different objects.
    for (int i = 0; i < 12; ++i) {
        std::string row = skins + std::to_string(i);
        w.push_back({row, K::Toggle});
        w.push_back({row + "/LockBtn", K::Button});
        for (const char* m : {"/LockBtn/Coin", "/LockBtn/Diamond", "/on/Checkmark", "/icon"})
            w.push_back({row + m, K::Image});
        // The diamond price's name really ends with a space.
        for (const char* t : {"/LockBtn/Coin/Text", "/LockBtn/Diamond/Text ", "/cont"}) w.push_back({row + t, K::Text});
    }
    return w;
}

}  // namespace

TEST_F(ContentScene, HoldsEveryWidgetTheInterfaceFindsAndShowsOnlyTheHudAtStart) {
    ASSERT_TRUE(loaded);
    for (const Widget& w : interfaceWidgets()) {
        GameObject* obj = at(w.path);
        // Stops at the first missing path, which also lets the visibility checks further down use
        // the listed objects without testing them again.
        ASSERT_NE(obj, nullptr) << w.path;
        EXPECT_TRUE(isKind(*obj, w.kind)) << w.path;
    }
    // Popups, the loading cover and the boss's title wait hidden; the HUD's own parts show.
    for (const char* p : {"PopWin", "PopDied", "PoplevelUp", "PopFans", "PopSkin", "PopMap", "PopPremiums",
                          "PopRebirth", "PopSetting", "PopName"})
        EXPECT_FALSE(at(std::string("UIRoot/PopRoot/") + p)->activeSelf()) << p;
    for (const char* p : {"UIRoot/loading", "UIRoot/Panel/Top/title_boss", "UIRoot/Panel/Top/title/BossBtn",
                          "UIRoot/Panel/Bottom/HP_Btn_gray"})
        EXPECT_FALSE(at(p)->activeSelf()) << p;
    // This asks for more than the object's own flag: each parent must be on as well, so a hidden
    // panel above it would fail here. The hidden objects before this are judged by their own flag
    // alone.
    for (const char* p : {"UIRoot/Panel/Top/title", "UIRoot/Panel/Top/fansBtn", "UIRoot/Panel/Bottom/HP_Btn"})
        EXPECT_TRUE(at(p)->activeInHierarchy()) << p;
    // The HUD never covers the duel's middle with anything that takes presses.
    std::vector<eng::Image*> images;
    at("UIRoot/Panel")->getComponentsInChildren<eng::Image>(images, true);
    for (eng::Image* img : images) {
        // Pictures that ignore presses may lie anywhere, since a tap goes through them to the area
        // below.
        if (!img->raycastTarget()) continue;
        eng::Rect r = eng::RectTransform::rectOf(*img->gameObject());
        // The right-hand column starts under the top bar with the boss button.
        bool column = r.x >= 640 && r.y >= 200 && r.yMax() <= 690;
        bool left = r.xMax() <= 220 && r.y >= 280 && r.yMax() <= 690;
        // Four zones are allowed: the top bar down to 200, the bottom panel from 1100, and two
        // side columns ending at 690. An image at x 650, y 210 and 100 high passes as part of the
        // right column. One at x 300, y 500 and 100 wide fits none of the zones and fails.
        EXPECT_TRUE(r.yMax() <= 200 || r.y >= 1100 || column || left)
            << img->gameObject()->name() << " at " << r.x << "," << r.y;
    }
    // Buttons are on the screen (list rows scroll into it) and big enough for a thumb.
    auto inList = [](const GameObject* o) {
        // The walk begins with the object itself and ends at the root, whose parent is null. Any
        // depth of nesting inside a scroll view therefore counts as being in a list.
        for (; o; o = o->parent())
            if (o->getComponent<eng::ScrollView>()) return true;
        return false;
    };
    std::vector<eng::Button*> buttons;
    engine.find("UIRoot")->getComponentsInChildren<eng::Button>(buttons, true);
    for (eng::Button* b : buttons) {
        if (b->gameObject() == at("UIRoot/Click") || inList(b->gameObject())) continue;
        eng::Rect r = eng::RectTransform::rectOf(*b->gameObject());
        // Only the centre has to be on the canvas, so a button may run a little over the edge.
        EXPECT_TRUE(eng::Canvas::rect().contains(r.center())) << b->gameObject()->name();
        // The shorter side decides, in canvas units: 56 by 56 passes, 200 by 50 does not.
        EXPECT_GE(std::min(r.width, r.height), 56) << b->gameObject()->name();
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST(Content, MapScenesArenaBackdropsAndMapPicturesLoad) {
    registerGameComponents();
    eng::Engine engine{shippedContent()};
    // Cleared before the first load, so the error check at the end covers the map prefabs, the
    // pictures and the scene together.
    eng::Log::clear();
    auto& res = engine.resources();
    // At least three maps, each with the backdrop the map manager swaps; only the first starts shown.
    std::vector<std::string> maps = res.list("Scene");
    ASSERT_GE(maps.size(), 3u);
    // The order of the list matters. Index 0 must be the map that starts shown, and every later
    // one must be saved hidden. The listed names go to loadPrefab unchanged, so they have to be
    // usable as paths.
    for (size_t i = 0; i < maps.size(); ++i) {
        SCOPED_TRACE(maps[i]);
        GameObject* m = res.loadPrefab(maps[i]);
        ASSERT_NE(m, nullptr);
        GameObject* bg = m->find("City_background/BG");
        ASSERT_NE(bg, nullptr);
        ASSERT_NE(bg->getComponent<eng::MeshRenderer>(), nullptr);
        EXPECT_EQ(m->activeSelf(), i == 0);
    }
    for (const char* city : {"New York", "London", "Tokyo", "Rio de Janeiro", "Cairo", "Beijing", "Paris", "Dubai",
                             "Sydney", "Moscow", "Agra", "Easter Island"})
        EXPECT_NE(res.loadSprite(std::string("Texture/") + city), nullptr) << city;
    // Every index needs both pictures, unlocked and locked, which makes 24 sprites. Failures are
    // recorded without stopping, so one run names all the missing ones.
    for (int i = 0; i < 12; ++i)
        for (const char* folder : {"Map/unlocked/", "Map/locked/"})
            EXPECT_NE(res.loadSprite(folder + std::to_string(i)), nullptr) << folder << i;

    // The loading cover opens once and hides itself at the end of "loading_open".
    auto cover = res.loadJson("Anim/loading");
    ASSERT_NE(cover, nullptr);
    // A missing key makes at() throw, which gtest reports as a failure of this test, so the key
    // needs no check of its own.
    EXPECT_EQ(cover->at("defaultState"), "loading_open");

    ASSERT_TRUE(res.loadScene("level01"));
    // This test doesn't use the ContentScene fixture, because it loads prefabs before any scene,
    // so it has to hold the boot object back itself.
    if (GameObject* boot = engine.find("Main")) boot->setActive(false);
    GameObject* arena = engine.find("Root/plantRoot/BossScene");
    ASSERT_NE(arena, nullptr);
    // The arena must be found by path although it is switched off, so the lookup has to reach
    // inactive objects too.
    EXPECT_FALSE(arena->activeSelf());
    auto* anim = engine.find("UIRoot/loading")->getComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller(), nullptr);
    // findState gives an index, and a negative one means the state is absent. The file read
    // earlier is checked for its default state, this for the controller really attached to the
    // cover.
    EXPECT_GE(anim->controller()->findState("loading_open"), 0);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST(Content, LoadingSceneHasItsBarStartingEmpty) {
    registerGameComponents();
    eng::Engine engine{shippedContent()};
    // Its controller is registered by the game; here only the content matters.
    ASSERT_TRUE(engine.resources().loadScene("Loading"));
    GameObject* fill = engine.find("UIRoot/loading/BG/fillBg/fill");
    ASSERT_NE(fill, nullptr);
    auto* img = fill->getComponent<eng::Image>();
    ASSERT_NE(img, nullptr);
    // A fill of zero in the saved scene means the bar doesn't flash part full before anything has
    // set it.
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);
    EXPECT_NE(engine.find("LogIn"), nullptr);
}

TEST_F(ContentScene, PickupTemplateIsACoinWithItsTapColliderAndALabel) {
    ASSERT_TRUE(loaded);
    GameObject* gold = at("Root/coinRoot/gold");
    // The two children are told apart by position, so this guards both child() calls below: child
    // 0 is the coin with the collider, child 1 is the label.
    ASSERT_GE(gold->childCount(), 2u);
    GameObject* coin = gold->child(0);
    EXPECT_EQ(coin->tag(), "coin");
    ASSERT_NE(coin->getComponent<eng::Collider>(), nullptr);
    EXPECT_NE(gold->child(1)->getComponent<eng::Text>(), nullptr);

    // Wherever a pickup lands (the two landing areas' corners), a tap on it hits its collider first.
    struct Spot {
        float x, z;
    };
    // The first four are the corners of the large area, x from -2 to 9.9 and z from -7 to 6.9. The
    // point 4,0 lies inside it, and the last four are the corners of the small area, x from 3 to
    // 7.5 and z from 3 to 5.1.
    const std::vector<Spot> spots = {{-2, -7}, {-2, 6.9f}, {9.9f, -7}, {9.9f, 6.9f}, {4, 0},
                                     {3, 3}, {7.5f, 3}, {3, 5.1f}, {7.5f, 5.1f}};
    eng::Camera* cam = eng::Camera::main(engine);
    for (const Spot& s : spots) {
        coin->transform().setLocalPosition({s.x, 0.5f, s.z});
        // The spot is set relative to the template, then read back in world space, so the
        // template's own placement in the scene is part of what is tested.
        eng::Vec3 screen = cam->worldToScreenPoint(coin->transform().position());
        // The z of a screen point is its depth in front of the camera. A point behind the camera
        // can still give plausible x and y, so this is checked before the ray is trusted.
        EXPECT_GT(screen.z, 0) << s.x << "," << s.z;
        // No tick runs between moving the coin and casting the ray, so the raycast has to work
        // from the collider's current position.
        auto hit = eng::Physics::raycast(engine, cam->screenPointToRay({screen.x, screen.y}));
        ASSERT_TRUE(hit.has_value()) << s.x << "," << s.z;
        // Any other collider nearer to the camera along the ray, such as scenery or the desk,
        // would take the tap and fail this.
        EXPECT_EQ(hit->gameObject, coin) << s.x << "," << s.z;
    }
    // The tutorial's landing area is on screen, above the bottom of the display.
    for (const Spot& s : std::vector<Spot>{{3, 3}, {7.6f, 3}, {3, 5.2f}, {7.6f, 5.2f}}) {
        coin->transform().setLocalPosition({s.x, 0.5f, s.z});
        eng::Vec3 screen = cam->worldToScreenPoint(coin->transform().position());
        // This looks at where the coin's centre projects and casts no ray, so it says nothing
        // about what might cover the coin there.
        EXPECT_TRUE(screen.x > 40 && screen.x < 710 && screen.y > 300 && screen.y < 1100) << s.x << "," << s.z;
    }
}

TEST_F(ContentScene, TwelveFighterModelsThatLookDifferentWithTheHandFlame) {
    ASSERT_TRUE(loaded);
    std::set<std::string> seen;
    const eng::AnimatorController* shared = nullptr;
    for (int i = 0; i < 12; ++i) {
        std::string path = "Root/Player/" + std::to_string(i);
        GameObject* model = at(path);
        ASSERT_NE(model, nullptr) << path;
        // Only the first model shows at start: changing skins hides only the one it leaves.
        EXPECT_EQ(model->activeSelf(), i == 0) << path;
        auto* anim = model->getComponent<eng::Animator>();
        ASSERT_NE(anim, nullptr) << path;
        ASSERT_NE(anim->controller(), nullptr) << path;
        if (!shared) shared = anim->controller();
        // All twelve must point to the same controller object, not to equal copies. The first
        // model sets the reference, and the others are compared with it.
        EXPECT_EQ(anim->controller(), shared) << path;
        GameObject* fire = model->find(kHand + "/FireBlue");
        ASSERT_NE(fire, nullptr) << path;
        EXPECT_NE(fire->getComponent<eng::ParticleSystem>(), nullptr) << path;
        EXPECT_FALSE(fire->activeSelf()) << path;
        // One controller drives twelve separate trees, so each bone path it knows must resolve
        // from every model's root. Renaming or moving a bone in a single model fails here with the
        // model and the bone named.
        for (const std::string& bone : anim->controller()->bonePaths())
            EXPECT_NE(model->find(bone), nullptr) << path << " has no " << bone;
        seen.insert(looks(*model));
    }
    // A set keeps one copy of equal signatures, so two models that look alike would leave 11
    // entries.
    EXPECT_EQ(seen.size(), 12u);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST(Content, OpponentModelsCarryFlamesHurtPropsAndSevenLooks) {
    registerGameComponents();
    eng::Engine engine{shippedContent()};
    eng::Log::clear();
    auto& res = engine.resources();
    std::set<std::string> models;
    for (int k = 0; k < 12; ++k) {
        std::string path = "Boss/" + std::to_string(k);
        GameObject* model = res.loadPrefab(path);
        ASSERT_NE(model, nullptr) << path;
        auto* anim = model->getComponent<eng::Animator>();
        ASSERT_NE(anim, nullptr) << path;
        ASSERT_NE(anim->controller(), nullptr) << path;
        for (const std::string& bone : anim->controller()->bonePaths())
            EXPECT_NE(model->find(bone), nullptr) << path << " has no " << bone;

        GameObject* fire = model->find("Bip001/effect/fire");
        ASSERT_NE(fire, nullptr) << path;
        // The count is asserted before the children are taken by index, and it is exact: a sixth
        // flame fails just as a missing one does.
        ASSERT_EQ(fire->childCount(), 5u) << path;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NE(fire->child(i)->getComponent<eng::ParticleSystem>(), nullptr) << path;
            EXPECT_FALSE(fire->child(i)->activeSelf()) << path;
        }
        GameObject* hurt = model->find(kHead + "/hurt");
        ASSERT_NE(hurt, nullptr) << path;
        ASSERT_EQ(hurt->childCount(), 2u) << path;
        for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(hurt->child(i)->activeSelf()) << path;

        // The first child's mesh takes the looks: seven of them, the normal one first, all different.
        auto* skin = model->child(0)->getComponent<eng::MeshRenderer>();
        ASSERT_NE(skin, nullptr) << path;
        std::set<std::string> colours;
        for (int i = 0; i < 7; ++i) {
            // The looks sit under the model's own path, so look 0 of model 3 is read from
            // "Boss/3/0".
            auto doc = res.loadJson(path + "/" + std::to_string(i));
            ASSERT_NE(doc, nullptr) << path << "/" << i;
            eng::Material m = eng::Material::fromJson(*doc);
            EXPECT_FALSE(m.name.empty()) << path << "/" << i;
            // Colours are compared as the text in the file, not as parsed values, so the same
            // colour written in two ways would count as two.
            colours.insert(doc->value("color", ""));
            if (i == 0) {
                // Look 0 must equal the colour the prefab already shows, so that putting the
                // normal look back leaves the model as it was at first.
                EXPECT_EQ(m.color, skin->displayColor()) << path;
            }
        }
        EXPECT_EQ(colours.size(), 7u) << path;
        // Added once per model after its looks are read. Loading a look here doesn't apply it, so
        // the signature describes the prefab as saved.
        models.insert(looks(*model));
    }
    EXPECT_EQ(models.size(), 12u);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

TEST(Content, NamesFlagsAndSoundClipsLoad) {
    registerGameComponents();
    eng::Engine engine{shippedContent()};
    eng::Log::clear();
    auto& res = engine.resources();

    auto names = res.loadJson("DataAssets/Item");
    ASSERT_NE(names, nullptr);
    const auto& list = names->at("dataArray");
    ASSERT_GE(list.size(), 40u);
    std::set<std::string> unique;
    for (const auto& item : list) {
        // The type is asserted, but ids aren't compared with each other; only the names have to be
        // unique.
        ASSERT_TRUE(item.at("id").is_number_integer());
        std::string name = item.at("name").get<std::string>();
        EXPECT_FALSE(name.empty());
        unique.insert(name);
    }
    // Forty entries with one repeated name leave 39 in the set and fail.
    EXPECT_EQ(unique.size(), list.size());

    auto flags = res.loadAllSprites("Flags");
    ASSERT_GE(flags.size(), 16u);
    for (const auto& f : flags) {
        ASSERT_NE(f, nullptr);
        // Flags must be wider than they are high, so a square or upright picture in that folder is
        // reported by name.
        EXPECT_GT(f->width, f->height) << f->name;
    }
    ASSERT_NE(res.loadSprite("UI/coin"), nullptr);

    const std::set<std::string> wanted = {"Atk1",   "Atk2",   "Atk3", "Atk4",   "Atk5",         "Atk6",
                                          "Boss1",  "Boss2",  "Ctr",  "leveUp", "levelUp_item", "Money1",
                                          "Money2", "Open",   "Pause"};
    std::set<std::string> found;
    for (const auto& clip : res.loadAllClips("Sound")) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length, 0.05f) << clip->name;
        EXPECT_LT(clip->length, 2.0f) << clip->name;
        found.insert(clip->name);
    }
    // The sets must match exactly, so an extra clip in the folder fails as surely as a missing
    // one. Names are compared letter for letter, and "leveUp" is the spelling the content has to
    // use.
    EXPECT_EQ(found, wanted);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

// What the fighters' state machines set and wait for.
TEST(Content, FighterControllerHasTheDuelsParametersStatesAndImpacts) {
    registerGameComponents();
    eng::Engine engine{shippedContent()};
    GameObject* model = engine.resources().loadPrefab("Boss/0");
    ASSERT_NE(model, nullptr);
    // The checks below read only this one model's controller, and they look at its data without
    // ticking the engine.
    const eng::AnimatorController* c = model->getComponent<eng::Animator>()->controller();
    ASSERT_NE(c, nullptr);
    using Type = eng::AnimatorParameter::Type;
    struct Param {
        const char* name;
        Type type;
    };
    for (const Param& p : std::vector<Param>{{"att", Type::Trigger},      {"KO", Type::Trigger},
                                             {"hurt", Type::Trigger},     {"hurtQuick", Type::Trigger},
                                             {"die", Type::Bool},         {"died", Type::Trigger},
                                             {"Boss_died", Type::Trigger}, {"idel", Type::Bool},
                                             {"ready", Type::Trigger},    {"win", Type::Trigger}}) {
        int i = c->findParameter(p.name);
        // The index is negative when the name is unknown, so this has to come before the cast to
        // size_t, which would turn -1 into a huge index.
        ASSERT_GE(i, 0) << p.name;
        // The type has to suit the call that sets it: in the tests below "att" is set as a trigger
        // and "idel" as a bool.
        EXPECT_EQ(c->parameters()[static_cast<size_t>(i)].type, p.type) << p.name;
    }
    // State names are matched with their case: "Hurt" and "hurt01" are two different states, each
    // reached by its own trigger.
    for (const char* s : {"Hurt", "hurt01", "hurtReady", "Idel", "KO", "Died"}) EXPECT_GE(c->findState(s), 0) << s;
    EXPECT_EQ(c->states()[static_cast<size_t>(c->defaultState())].name, "Idel");

    // The knock-out slap freezes at 0.4 of its clip: its impact must come later.
    const auto& ko = c->states()[static_cast<size_t>(c->findState("KO"))];
    ASSERT_EQ(ko.events.size(), 1u);
    EXPECT_EQ(ko.events[0].name, "Hit");
    EXPECT_GT(ko.events[0].time, 0.4f);
    // The upper bound matches the 0.98 at which a state counts as played: an impact later than
    // that could come after the waiting code has already moved on.
    EXPECT_LT(ko.events[0].time, 0.98f);
}

namespace {

// Drives one fighter's animator as its state machine does and checks what it waits for.
struct ContentFighter : ::testing::Test {
    eng::Engine engine{shippedContent()};
    GameObject* model = nullptr;
    eng::Animator* anim = nullptr;
    ImpactLog* impacts = nullptr;

    void SetUp() override {
        registerGameComponents();
        GameObject* prefab = engine.resources().loadPrefab("Boss/3");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the model
        // without checking that the prefab was found.
        ASSERT_NE(prefab, nullptr);
        model = engine.instantiate(*prefab, engine.createObject("Enemy"));
        // Switched on explicitly, so the tests don't depend on whether the prefab was saved
        // active.
        model->setActive(true);
        impacts = model->addComponent<ImpactLog>();
        anim = model->getComponent<eng::Animator>();
    }
    // Frames until the animator is in `state` at normalised time `t` or more; -1 if never.
    int framesUntil(const std::string& state, float t = 0, int limit = 600) {
        for (int i = 0; i <= limit; ++i) {
            // Checked before the tick, so the answer is 0 when the animator is already there. With
            // t left at 0 this is in effect a test of the state's name alone.
            if (anim->currentStateName() == state && anim->normalizedTime() >= t) return i;
            engine.tick(kFrame);
        }
        return -1;
    }
    // As the duel's waiting states check it: `state` played to 0.98, or already back in "Idel".
    int framesUntilPlayed(const std::string& state, int limit = 600) {
        for (int i = 0; i <= limit; ++i) {
            const std::string& now = anim->currentStateName();
            // Idling counts as done because a frame can step over the end. A clip of half a second
            // moves about 0.033 of its length per frame, more than the 0.02 that remains after
            // 0.98. The trigger must therefore have taken effect before the call, or an animator
            // still idling would return 0 at once.
            if ((now == state && anim->normalizedTime() >= 0.98f) || now == "Idel") return i;
            engine.tick(kFrame);
        }
        return -1;
    }
    void runFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.tick(kFrame);
    }
};

}  // namespace

TEST_F(ContentFighter, EverySlapLandsOnceAtEitherSpeedAndComesBackToIdle) {
    struct Case {
        const char* name;
        float speed;
    };
    // Both speeds run on the same fighter, one after the other, so the first slap has to be back
    // in "Idel" before the second begins. At speed 3 a frame covers 0.05 seconds of the clip, and
    // the impact falling between two frames must still be sent exactly once.
    for (const Case& k : std::vector<Case>{{"plain", 1}, {"tapped", 3}}) {
        anim->setSpeed(k.speed);
        // The count carries over from the earlier case, so only the difference says what this slap
        // did.
        int before = impacts->hits;
        anim->setBool("idel", true);
        anim->setTrigger("att");
        // No tick has run yet: a trigger must change the state at once, and other tests here rely
        // on that too.
        EXPECT_EQ(anim->currentStateName(), "att") << k.name;
        ASSERT_GE(framesUntil("Idel"), 0) << k.name;
        EXPECT_EQ(impacts->hits - before, 1) << k.name;
        // A further second of idling shows that the impact is not sent again once the slap is
        // over.
        runFor(1.0f);
        EXPECT_EQ(impacts->hits - before, 1) << k.name << ": idling hits nothing";
    }
}

TEST_F(ContentFighter, BraceHoldsUntilTheSlapAndEachHurtPlaysOutToIdle) {
    // The brace plays to its end and stays there while "idel" is off.
    anim->setTrigger("ready");
    anim->setBool("idel", false);
    // Waits for the end of the brace first, so the second that follows tests holding the pose and
    // not merely playing it.
    ASSERT_GE(framesUntil("hurtReady", 0.98f), 0);
    runFor(1.0f);
    EXPECT_EQ(anim->currentStateName(), "hurtReady");

    struct Case {
        const char* trigger;
        const char* state;
    };
    // The first hurt starts from the held brace, the second from "Idel". The "idel" flag is still
    // off throughout, so both hurts must find their way back without it.
    for (const Case& k : std::vector<Case>{{"hurt", "hurt01"}, {"hurtQuick", "Hurt"}}) {
        anim->setTrigger(k.trigger);
        EXPECT_EQ(anim->currentStateName(), k.state) << k.trigger;
        // More than ten frames rules out both a timeout, which gives -1, and a hurt that drops to
        // "Idel" almost at once.
        EXPECT_GT(framesUntilPlayed(k.state), 10) << k.trigger;
        EXPECT_GE(framesUntil("Idel"), 0) << k.trigger;
    }
    EXPECT_EQ(impacts->hits, 0);
}

TEST_F(ContentFighter, KnockOutFreezesMidSwingThenLandsOnceAtHalfSpeed) {
    anim->setBool("idel", true);
    anim->setTrigger("KO");
    // Stops on the first frame at or past 0.4 of the clip. The impact is timed later than that, so
    // none may have been counted yet.
    ASSERT_GE(framesUntil("KO", 0.4f), 0);
    EXPECT_EQ(impacts->hits, 0);
    // At speed 0 the engine still ticks for two seconds, but the clip must neither advance nor
    // send its impact nor leave the state.
    anim->setSpeed(0);
    runFor(2.0f);
    EXPECT_EQ(impacts->hits, 0);
    EXPECT_EQ(anim->currentStateName(), "KO");
    // The swing picks up from where it froze instead of starting again, so "KO" sends its single
    // impact in this second part.
    anim->setSpeed(0.5f);
    ASSERT_GE(framesUntil("Idel"), 0);
    EXPECT_EQ(impacts->hits, 1);
}

TEST_F(ContentFighter, DeathsEndInTheirOwnStatesAndIgnoreLaterTriggers) {
    struct Case {
        const char* trigger;
        bool normalDeath;
    };
    for (const Case& k : std::vector<Case>{{"died", true}, {"Boss_died", false}}) {
        // Needed between the cases as well: the first one ends in a state that ignores triggers,
        // so without a reset the second death could not begin.
        model->setActive(false);
        model->setActive(true);  // a pooled model comes back with fresh parameters
        // The hurt is set first, so the death has to take over from a reaction that has just
        // begun, not from a quiet idle.
        anim->setTrigger("hurt");
        anim->setTrigger(k.trigger);
        anim->setBool("die", true);
        anim->setBool("idel", false);
        // Copied, not held by reference, because it is compared again after more triggers and a
        // second of ticks.
        std::string state = anim->currentStateName();
        // "died" must lead to "Died", while "Boss_died" must lead to some other state. The message
        // gives the state actually reached.
        EXPECT_EQ(state == "Died", k.normalDeath) << k.trigger << " went to " << state;
        if (k.normalDeath) {
            ASSERT_GE(framesUntil("Died", 0.98f), 0);
        }
        // Every trigger that could start something else is fired at the dead fighter together, and
        // one second later it must still be in the same state.
        for (const char* t : {"att", "hurt", "hurtQuick", "ready", "KO", "win"}) anim->setTrigger(t);
        runFor(1.0f);
        EXPECT_EQ(anim->currentStateName(), state) << k.trigger;
    }
}

// In the scene's layout the player's slap reaches the opponent's face at its impact.
TEST_F(ContentScene, SlapsLandOnTheFaceAcrossTheDesk) {
    ASSERT_TRUE(loaded);
    GameObject* prefab = engine.resources().loadPrefab("Boss/1");
    ASSERT_NE(prefab, nullptr);
    // Placed under the scene's own opponent root, so the distance across the desk comes from the
    // layout and not from this test.
    GameObject* enemy = engine.instantiate(*prefab, at("Root/Enemy"));
    enemy->setActive(true);
    GameObject* player = at("Root/Player/0");
    auto* slapper = player->addComponent<ImpactLog>();
    auto* panim = player->getComponent<eng::Animator>();
    GameObject* hand = player->find(kHand);
    GameObject* face = enemy->find(kHead);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(face, nullptr);
    // Measured before either swing, as the gap the hand has to cross.
    float restGap = (hand->transform().position() - face->transform().position()).length();

    for (const char* swing : {"att", "KO"}) {
        panim->setTrigger(swing);
        // Runs until the swing's state is left, or for 200 frames, about 3.3 seconds. If a trigger
        // didn't start its swing the loop ends at once, and the count below shows the missing
        // impact.
        for (int i = 0; i < 200 && panim->currentStateName() == swing; ++i) engine.tick(kFrame);
    }
    // One recorded position for each swing. It also shows that the hand bone was found at both
    // impacts, since nothing is stored without it.
    ASSERT_EQ(slapper->handAtHit.size(), 2u);
    // The resting hand must be well outside the 1.2 allowed at impact; otherwise the last check
    // could pass without the arm reaching out.
    EXPECT_GT(restGap, 2.5f);
    // The head's origin is at the chin: measure to the middle of the face.
    eng::Vec3 faceMiddle = face->transform().position() + eng::Vec3{0, 0.5f, 0};
    // The hand positions were stored at the moments of impact, but the face is read once, after
    // both swings, so the opponent is taken to keep its head about where it is while idling.
    for (const eng::Vec3& h : slapper->handAtHit) EXPECT_LT((h - faceMiddle).length(), 1.2f);
}
