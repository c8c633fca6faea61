#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

#include "tests/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

using namespace eng;

namespace {

// `levels` objects named "a", each the only child of the one before.
std::string chain(size_t levels) {
    // For 3 levels this writes two opening parts, the innermost object and two closings. Building
    // the text in loops keeps it free of recursion at a million levels.
    std::string s;
    for (size_t i = 1; i < levels; ++i) s += R"({"name":"a","children":[)";
    s += R"({"name":"a"})";
    for (size_t i = 1; i < levels; ++i) s += "]}";
    return s;
}

// Follows first children only, which is enough for a chain, and counts the top object itself as 1.
size_t depthOf(const GameObject& top) {
    size_t n = 1;
    for (const GameObject* o = &top; o->childCount() > 0; o = o->child(0)) ++n;
    return n;
}

// Taking the lines empties the log, so a second call would not see the same error again.
bool loggedError(const std::string& part) {
    for (auto& line : Log::take())
        if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(SceneShapeTest, NestingDeeperThanTheLimitIsLeftOutWithAnErrorAndNeverOverflows) {
    constexpr size_t kMax = SceneBuilder::kMaxDepth;
    // Exactly at the limit nothing is cut and no error is logged; one level more is already cut to
    // the limit.
    for (size_t levels : {kMax, kMax + 1, size_t{1'000'000}}) {
        SCOPED_TRACE(levels);
        Engine engine;
        Log::clear();
        nlohmann::json entry = nlohmann::json::parse(chain(levels));
        GameObject* holder = engine.createObject("holder");
        holder->setActive(false);
        SceneBuilder builder(engine.resources(), "scenes/deep");
        builder.add(entry, holder);
        EXPECT_TRUE(builder.step());
        ASSERT_EQ(builder.tops().size(), 1u);
        size_t built = std::min(levels, kMax);
        EXPECT_EQ(depthOf(*builder.tops()[0].get()), built);
        EXPECT_EQ(builder.total(), built);
        EXPECT_EQ(builder.built(), built);
        EXPECT_EQ(loggedError("scenes/deep: objects nested more than"), levels > kMax);
    }
}

// Every object below `obj`, depth first, with the fields an entry sets.
void describe(const GameObject& obj, const std::string& at, std::string& out) {
    const Vec3 p = obj.transform().localPosition();
    out += fmt::format("{}/{} {} {} {},{},{}\n", at, obj.name(), obj.tag(), obj.activeSelf(), p.x, p.y, p.z);
    for (size_t i = 0; i < obj.childCount(); ++i) describe(*obj.child(i), at + "/" + obj.name(), out);
}

std::string builtFrom(nlohmann::json& entries, bool spent, size_t budget) {
    Engine engine;
    GameObject* holder = engine.createObject("holder");
    holder->setActive(false);
    SceneBuilder builder(engine.resources(), "scenes/tree");
    for (auto& e : entries) spent ? builder.addSpent(e, holder) : builder.add(e, holder);
    while (!builder.step(budget)) {
    }
    std::string out;
    describe(*holder, "", out);
    return out;
}

TEST(SceneShapeTest, AnEntryLetGoAsItIsBuiltGivesTheSameObjectsAndLeavesNothingHeld) {
    // Siblings around nested children, leaves, a field that is not an object, an empty child list.
    const nlohmann::json tree = nlohmann::json::parse(R"([
        {"name":"a","tag":"t1","position":[1,2,3],"children":[
            {"name":"b","active":false,"children":[{"name":"c"},{"name":"d","position":[4,5,6]}]},
            {"name":"e","children":[]},
            7,
            {"name":"f","children":[{"name":"g","children":[{"name":"h","tag":"t2"}]}]}]},
        {"name":"i"},
        {"name":"j","children":[{"name":"k"}]}])");
    for (size_t budget : {size_t{1}, size_t{2}, size_t{5}, SIZE_MAX}) {
        SCOPED_TRACE(budget);
        nlohmann::json kept = tree, spent = tree;
        const std::string expected = builtFrom(kept, false, budget);
        EXPECT_EQ(builtFrom(spent, true, budget), expected);
        EXPECT_EQ(kept, tree);
        for (auto& e : spent) EXPECT_TRUE(e.is_null() || e.size() == 1) << e.dump();
        EXPECT_EQ(spent.dump().find("name"), std::string::npos) << spent.dump();
    }
}

TEST(SceneShapeTest, ManyRootsLoadInFileOrderWithNoHolderLeft) {
    ScratchDir dir("slap-scene-shape");
    constexpr int kRoots = 100'000;
    nlohmann::json doc;
    for (int i = 0; i < kRoots; ++i) doc["objects"].push_back({{"name", "r" + std::to_string(i)}});
    std::filesystem::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "wide.json") << doc.dump();
    EngineConfig config;
    config.contentDir = dir.path().string();
    Engine engine(config);
    ASSERT_TRUE(engine.resources().loadScene("wide"));
    engine.tick(1.0f / 60);
    ASSERT_EQ(engine.scene().roots().size(), static_cast<size_t>(kRoots));
    for (int i : {0, 1, 63, 64, 65, kRoots - 1}) EXPECT_EQ(engine.scene().roots()[i]->name(), "r" + std::to_string(i));
    // An ASSERT ends the test at the first inactive root, where an EXPECT could print 100,000
    // failures.
    for (auto& root : engine.scene().roots()) ASSERT_TRUE(root->activeInHierarchy()) << root->name();
}

}  // namespace
