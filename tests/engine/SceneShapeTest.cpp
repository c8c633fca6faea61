/*
 * Loads scenes of extreme shape, very deep and very wide, to show that they build without running
 * out of stack and in the right order. The deep test feeds JSON straight to a SceneBuilder and
 * measures the chain it made; the wide one writes a scene file to a scratch folder and loads it
 * through the engine's resources.
 */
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
