#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/SceneLoad.h"
#include "engine/io/Sprite.h"
#include "tests/FileBytes.h"
#include "tests/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Points to the notes of the running test and is null outside one. Components are created by the
// engine, so they have no other way to reach the fixture.
std::vector<std::string>* g_notes = nullptr;

// Notes when it wakes, and whether the last object of the test scene was
// already built with its settings at that moment.
class ScenePart : public ComponentOf<ScenePart> {
public:
    std::string_view typeName() const override { return "TestScenePart"; }
    // The base class reads its own settings first. A missing label becomes empty and a missing
    // speed becomes 0.
    void load(const nlohmann::json& s) override {
        Component::load(s);
        label = s.value("label", "");
        speed = s.value("speed", 0.0f);
    }
    void awake() override {
        // The label is set only in load(), so finding "end" proves that the object exists and has
        // its settings too. In a scene without Hud/Bar/End the note says "woke early", so tests on
        // such scenes check only the number of notes.
        GameObject* last = engine().find("Hud/Bar/End");
        ScenePart* part = last ? last->getComponent<ScenePart>() : nullptr;
        bool whole = part && part->label == "end";
        if (g_notes) g_notes->push_back(label + (whole ? " woke with the whole tree" : " woke early"));
    }
    std::string label;
    float speed = 0;
};

using filebytes::png;
using filebytes::put16;
using filebytes::put32;

// Builds a silent 16-bit PCM file that lasts frames / rate seconds. With listFirst another chunk
// comes before "fmt ", so a reader has to walk from chunk to chunk instead of relying on fixed
// positions.
std::string wav(uint32_t rate, uint16_t channels, uint32_t frames, bool listFirst) {
    std::string body = "WAVE";
    if (listFirst) {
        body += "LIST";
        // 15 is "INFO", "ISFT" and the inner size at four bytes each, plus three bytes of text.
        // The pad byte is not counted, so a reader must skip 16 bytes to find the next chunk.
        put32(body, 15, false);
        body += "INFOISFT";
        put32(body, 3, false);
        body += std::string("ab\0", 3);
        body += '\0';  // pad byte of the odd-sized chunk
    }
    body += "fmt ";
    put32(body, 16, false);
    put16(body, 1);
    put16(body, channels);
    put32(body, rate, false);
    // Bytes per second, then bytes per frame: two channels at 44100 give 176400 and 4, because a
    // sample takes two bytes.
    put32(body, rate * channels * 2, false);
    put16(body, static_cast<uint16_t>(channels * 2));
    put16(body, 16);
    body += "data";
    put32(body, frames * channels * 2, false);
    body += std::string(frames * channels * 2, '\0');
    std::string b = "RIFF";
    // The outer size counts everything after itself, including "WAVE", so the body has to be
    // complete before this header can be written.
    put32(b, static_cast<uint32_t>(body.size()), false);
    return b + body;
}

EngineConfig configFor(const fs::path& dir) {
    EngineConfig c;
    c.contentDir = dir.string();
    return c;
}

// Seven objects, two of them inactive: Hidden as a child and Off as a root. Odd has a component of
// an unknown type in front of a good one, to show that the first does not stop the second. The
// build test depends on the count of seven.
constexpr const char* kMainScene = R"({ "objects": [
  { "name": "World", "tag": "Respawn", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
    "components": [ { "type": "TestScenePart", "label": "world", "speed": 1.5 } ],
    "children": [
      { "name": "Hidden", "active": false, "components": [ { "type": "TestScenePart", "label": "hidden" } ] },
      { "name": "Odd", "components": [ { "type": "NoSuchPart" }, { "type": "TestScenePart", "label": "odd" } ] } ] },
  { "name": "Hud", "children": [ { "name": "Bar", "children": [
      { "name": "End", "components": [ { "type": "TestScenePart", "label": "end" } ] } ] } ] },
  { "name": "Off", "active": false, "components": [ { "type": "TestScenePart", "label": "off" } ] }
] })";

// In the order of the scene text. "hidden" and "off" are missing because their objects are
// inactive and do not wake on load.
const std::vector<std::string> kMainWakes = {
    "world woke with the whole tree", "odd woke with the whole tree", "end woke with the whole tree"};

struct ResourcesTest : ::testing::Test {
    ScratchDir scratch{"slap-content"};
    fs::path dir = scratch.path();
    Engine engine{configFor(dir)};
    std::vector<std::string> notes;

    void SetUp() override {
        ComponentRegistry::instance().add<ScenePart>("TestScenePart");
        g_notes = &notes;
        write("scenes/main.json", kMainScene);
        Log::clear();
    }
    void TearDown() override { g_notes = nullptr; }
    void write(const std::string& rel, const std::string& bytes) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    // A scene already running, with one root kept across loads.
    void startOldScene() {
        engine.createObject("Old");
        engine.scene().markPersistent(engine.createObject("Keep"));
    }
    std::vector<std::string> rootNames() {
        std::vector<std::string> out;
        for (auto& r : engine.scene().roots()) out.push_back(r->name());
        return out;
    }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (auto& l : Log::take())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
};

TEST_F(ResourcesTest, SceneBuildsTheTreeAndWakesComponentsOnlyOnceItIsComplete) {
    startOldScene();
    ASSERT_TRUE(engine.resources().loadScene("main"));
    engine.tick(1.0f / 60);

    EXPECT_EQ(notes, kMainWakes);
    // "Old" is gone, while the persistent "Keep" stays in front of the new roots, which follow in
    // file order.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keep", "World", "Hud", "Off"}));

    GameObject* world = engine.find("World");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->tag(), "Respawn");
    EXPECT_EQ(world->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(world->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(world->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(world->getComponent<ScenePart>()->speed, 1.5f);
    ASSERT_EQ(world->childCount(), 2u);
    EXPECT_EQ(world->child(0)->name(), "Hidden");
    EXPECT_FALSE(world->child(0)->activeSelf());
    EXPECT_FALSE(engine.find("Off")->activeInHierarchy());

    // The unknown type is named with its object; the object's other component still loads.
    auto errs = errors();
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_NE(errs[0].find("NoSuchPart"), std::string::npos) << errs[0];
    EXPECT_NE(errs[0].find("World/Odd"), std::string::npos) << errs[0];
    EXPECT_NE(engine.find("World/Odd")->getComponent<ScenePart>(), nullptr);

    // Waking the inactive parts later works as usual.
    engine.find("Off")->setActive(true);
    // Setting the object active is enough to wake its component; no tick is needed in between.
    EXPECT_EQ(notes.back(), "off woke with the whole tree");
}

TEST_F(ResourcesTest, PrefabTemplateIsKeptAsideAndCopiesCarryItsComponents) {
    write("Boss/0.json", R"({ "object": { "name": "Boss",
        "components": [ { "type": "TestScenePart", "label": "boss", "speed": 3 } ],
        "children": [ { "name": "Bip001", "children": [ { "name": "Head" } ] } ] } })");
    write("scenes/arena.json", R"({ "objects": [
        { "name": "Enemy", "prefab": "Boss/0", "position": [5, 0, 0],
          "components": [ { "type": "TestScenePart", "label": "extra" } ],
          "children": [ { "name": "Extra" } ] } ] })");

    GameObject* tmpl = engine.resources().loadPrefab("Boss/0");
    ASSERT_NE(tmpl, nullptr);
    // The second call returns the same object, so a template is built once and then shared.
    EXPECT_EQ(engine.resources().loadPrefab("Boss/0"), tmpl);
    // The template is active itself but sits under an inactive parent. It therefore does not wake,
    // yet a copy placed under an active object comes alive without being switched on.
    EXPECT_TRUE(tmpl->activeSelf());
    EXPECT_FALSE(tmpl->activeInHierarchy());
    ASSERT_NE(tmpl->parent(), nullptr);
    EXPECT_EQ(tmpl->parent()->name(), "__prefabs");
    EXPECT_TRUE(tmpl->parent()->persistent());
    EXPECT_TRUE(notes.empty());

    GameObject* holder = engine.createObject("Root");
    GameObject* copy = engine.instantiate(*tmpl, holder);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_NE(copy->find("Bip001/Head"), nullptr);
    EXPECT_EQ(copy->getComponent<ScenePart>()->speed, 3.0f);
    // Only the copy has woken; the template still has not.
    EXPECT_EQ(notes.size(), 1u);

    // A scene entry naming the prefab starts from a copy and adds its own parts.
    ASSERT_TRUE(engine.resources().loadScene("arena"));
    EXPECT_EQ(engine.resources().loadPrefab("Boss/0"), tmpl) << "templates outlive scene loads";
    GameObject* enemy = engine.find("Enemy");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_NE(enemy->find("Bip001/Head"), nullptr);
    EXPECT_NE(enemy->find("Extra"), nullptr);
    // The entry's component is added to the prefab's and does not replace it, with the template's
    // own part first.
    std::vector<ScenePart*> parts;
    enemy->getComponentsInChildren(parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->label, "boss");
    EXPECT_EQ(parts[1]->label, "extra");
    EXPECT_EQ(engine.find("Root"), nullptr);
}

TEST_F(ResourcesTest, FoldersListAndLoadInNameOrder) {
    write("Flags/2.png", png(20, 12));
    write("Flags/10.png", png(100, 60));
    write("Flags/1.png", png(10, 6));
    write("Flags/notes.txt", "not a picture");
    write("Flags/inner/3.png", png(3, 3));
    write("Sound/Atk2.wav", wav(44100, 2, 44100, true));
    write("Sound/Atk1.wav", wav(22050, 1, 11025, false));
    write("DataAssets/Item.json", R"({ "dataArray": [ { "id": 0, "name": "Bruno" } ] })");

    auto& res = engine.resources();
    // Names are sorted as text, so "10" comes before "2". The list drops extensions, includes
    // files of other types and does not go into subfolders.
    EXPECT_EQ(res.list("Flags"), (std::vector<std::string>{"Flags/1", "Flags/10", "Flags/2", "Flags/notes"}));

    // Of the four names listed, "Flags/notes" is not a picture and is passed over without an
    // error, as the check at the end of the test confirms.
    auto flags = res.loadAllSprites("Flags");
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0]->width, 10);
    EXPECT_EQ(flags[1]->name, "Flags/10");
    EXPECT_EQ(flags[1]->width, 100);
    EXPECT_EQ(flags[1]->height, 60);
    EXPECT_EQ(flags[1]->path, (dir / "Flags/10.png").string());
    EXPECT_EQ(flags[2]->width, 20);
    // Equal pointers: loading by name returns the sprite that the folder load already made.
    EXPECT_EQ(res.loadSprite("Flags/10"), flags[1]);

    auto clips = res.loadAllClips("Sound");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "Atk1");
    // 11025 frames at 22050 a second last half a second; the other clip has 44100 frames at 44100
    // and lasts one. A clip's name is the bare file name, while a sprite's keeps its folder.
    EXPECT_FLOAT_EQ(clips[0]->length, 0.5f);
    EXPECT_EQ(clips[1]->name, "Atk2");
    EXPECT_FLOAT_EQ(clips[1]->length, 1.0f);

    auto items = res.loadJson("DataAssets/Item");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ((*items)["dataArray"][0]["name"], "Bruno");
    EXPECT_EQ(res.loadJson("DataAssets/Item"), items);
    EXPECT_TRUE(errors().empty());
}

TEST_F(ResourcesTest, MissingOrBrokenFileGivesNothingAndOneErrorNamingIt) {
    write("Flags/fake.png", "plain text");
    write("Sound/fake.wav", "RIFF....WAVEjunk");
    write("DataAssets/Broken.json", "{ \"dataArray\": [ ");
    startOldScene();
    auto& res = engine.resources();
    // `path` is the text that the error must contain, and `loads` returns true if the load gave
    // something, so every case is expected to return false.
    struct Case {
        const char* path;
        std::function<bool()> loads;
    };
    const Case cases[] = {
        {"DataAssets/None.json", [&] { return res.loadJson("DataAssets/None") != nullptr; }},
        {"DataAssets/Broken.json", [&] { return res.loadJson("DataAssets/Broken") != nullptr; }},
        {"Flags/99.png", [&] { return res.loadSprite("Flags/99") != nullptr; }},
        {"Flags/fake.png", [&] { return res.loadSprite("Flags/fake") != nullptr; }},
        {"Sound/None.wav", [&] { return res.loadClip("Sound/None") != nullptr; }},
        {"Sound/fake.wav", [&] { return res.loadClip("Sound/fake") != nullptr; }},
        {"Boss/9.json", [&] { return res.loadPrefab("Boss/9") != nullptr; }},
        {"scenes/nowhere.json", [&] { return res.loadScene("nowhere"); }},
        {"scenes/nowhere.json", [&] {
             // An async load still hands back an object for a missing scene; the failure shows
             // only after a tick.
             auto load = res.loadSceneAsync("nowhere");
             engine.tick(1.0f / 60);
             return !load->failed();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(c.loads());
        auto errs = errors();
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_NE(errs[0].find(c.path), std::string::npos) << errs[0];
    }
    EXPECT_NE(engine.find("Old"), nullptr) << "a failed scene load keeps the current scene";
}

// Parsed files kept across engines: a later engine on the same folder builds from what the
// first parsed (even once the file has changed), an engine on another folder reads its own,
// and a broken file is not kept, so each engine tells it.
TEST_F(ResourcesTest, ParsedFilesKeptAcrossEnginesAreKeyedByWhereTheyLie) {
    struct KeepOff {
        ~KeepOff() { Resources::keepParsedContent(false); }
    } keepOff;
    write("DataAssets/Broken.json", "{ \"dataArray\": [ ");
    const fs::path other = dir / "other";
    fs::create_directories(other / "scenes");
    std::ofstream(other / "scenes/main.json") << R"({ "objects": [ { "name": "Elsewhere" } ] })";
    Resources::keepParsedContent();
    std::shared_ptr<const nlohmann::json> first;
    {
        Engine a{configFor(dir)};
        ASSERT_TRUE(a.resources().loadScene("main"));
        first = a.resources().loadJson("scenes/main");
        EXPECT_EQ(a.resources().loadJson("DataAssets/Broken"), nullptr);
    }
    ASSERT_NE(first, nullptr);
    write("scenes/main.json", R"({ "objects": [ { "name": "Changed" } ] })");
    {
        Engine b{configFor(dir)};
        EXPECT_EQ(b.resources().loadJson("scenes/main"), first);
        ASSERT_TRUE(b.resources().loadScene("main"));
        EXPECT_NE(b.find("Hud/Bar/End"), nullptr);
        EXPECT_EQ(b.find("Changed"), nullptr);
        errors();
        EXPECT_EQ(b.resources().loadJson("DataAssets/Broken"), nullptr);
        const std::vector<std::string> told = errors();
        ASSERT_EQ(told.size(), 1u) << "a broken file is told by every engine";
        EXPECT_NE(told[0].find("Broken.json"), std::string::npos) << told[0];
    }
    {
        Engine c{configFor(other)};
        ASSERT_TRUE(c.resources().loadScene("main"));
        EXPECT_NE(c.find("Elsewhere"), nullptr);
    }
    Resources::keepParsedContent(false);
    Engine d{configFor(dir)};
    ASSERT_TRUE(d.resources().loadScene("main"));
    EXPECT_NE(d.find("Changed"), nullptr) << "once off, every engine parses again";
}

// The file is read at the load's first frame, not when it is asked for: the frame that asks
// goes on without it, and a bad file fails the load there, once, with the current scene kept.
TEST_F(ResourcesTest, AsyncLoadOfABadFileFailsAtItsFirstFrame) {
    const struct {
        const char* what;
        const char* text;
        const char* error;
    } cases[] = {
        {"cut short", R"({ "objects": [ { "name": "World", "chi)", "is not valid JSON"},
        {"no objects list", R"({ "roots": [] })", "has no \"objects\" list"},
    };
    startOldScene();
    auto& res = engine.resources();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same file name, so the second load must read the new text and not
        // reuse anything from the first.
        write("scenes/bad.json", c.text);
        auto load = res.loadSceneAsync("bad");
        EXPECT_FALSE(load->failed());
        EXPECT_TRUE(errors().empty()) << "nothing is read before the next frame";

        // Further frames after the failure show that the load is not tried again and the error is
        // not repeated.
        for (int frame = 0; frame < 3; ++frame) engine.tick(1.0f / 60);
        EXPECT_TRUE(load->failed());
        // A failed load does not count as done, so code that waits on isDone() alone would wait
        // forever; it has to check failed() too.
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(load->progress(), 0.0f);
        auto errs = errors();
        ASSERT_EQ(errs.size(), 1u) << "one error, not one a frame";
        EXPECT_NE(errs[0].find("scenes/bad.json"), std::string::npos) << errs[0];
        EXPECT_NE(errs[0].find(c.error), std::string::npos) << errs[0];
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Old", "Keep"})) << "no holder is left behind";
    }
    EXPECT_TRUE(notes.empty());
}

TEST_F(ResourcesTest, AsyncLoadBuildsOverFramesAndWaitsForActivation) {
    startOldScene();
    auto& res = engine.resources();
    // Limits the build to two objects per tick, which spreads the seven objects over four frames.
    res.setSceneBuildBudget(2);
    auto load = res.loadSceneAsync("main");
    ASSERT_NE(load, nullptr);
    // Has to be set before the ticks begin, or the new scene would take over as soon as it was
    // built.
    load->allowSceneActivation = false;
    EXPECT_EQ(load->progress(), 0.0f);

    std::vector<float> seen;
    for (int frame = 0; frame < 10; ++frame) {
        engine.tick(1.0f / 60);
        seen.push_back(load->progress());
        // The old scene runs on; nothing of the new one shows or wakes yet.
        EXPECT_NE(engine.find("Old"), nullptr);
        EXPECT_EQ(engine.find("World"), nullptr);
    }
    // Seven objects at two a frame: four frames of building, then held at 0.9.
    EXPECT_NEAR(seen[0], 0.9f * 2 / 7, 1e-6);
    // Progress is 0.9 times the share of objects built: 2 of 7 gives about 0.257 after the first
    // frame and 6 of 7 about 0.771 after the third. The last tenth is kept for activation.
    EXPECT_NEAR(seen[2], 0.9f * 6 / 7, 1e-6);
    for (size_t i = 3; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(notes.empty());

    load->allowSceneActivation = true;
    // One tick after permission is given, the finished tree replaces the old scene. Wake-ups and
    // roots then match those of the direct load.
    engine.tick(1.0f / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(notes, kMainWakes);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Keep", "World", "Hud", "Off"}));
}

}  // namespace
