/*
 * Checks the random names and flags drawn from CtrFlags, and the parser that reads the name list.
 * A fixture describes its content in names and flagCount, writeContent turns that into a JSON file
 * and numbered pictures, and flags() loads them on first use before a test draws. The derived
 * fixtures change those two fields in their constructors, which run before gtest calls SetUp.
 */
#include "tests/game/SupportFixture.h"

#include "game/economy/CtrFlags.h"
#include "engine/io/Sprite.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct FlagsTest : support::World {
    std::string names = R"({"dataArray": [{"id": 0, "name": "Bonk Ivanov"}, {"id": 1, "name": "Slappy Jo"},
                                            {"id": 2, "name": "Madame Wallop"}]})";
    int flagCount = 3;

    void writeContent() override {
        content.write("DataAssets/Item.json", names);
        for (int i = 0; i < flagCount; ++i) content.write("Flags/" + std::to_string(i) + ".png", support::png(8, 5));
    }
    CtrFlags& flags() {
        CtrFlags* f = CtrFlags::instance();
        // Init runs while both tables are empty, so later calls draw from the tables already
        // loaded. With empty content this would load again at each call; EmptyFlagsTest calls Init
        // itself instead.
        if (f->Names.dataArray.empty() && f->flags.empty()) f->Init(nullptr);
        return *f;
    }
    std::vector<std::string> draws(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(flags().RandomName() + "|" + flags().RandomFlag()->name);
        return out;
    }
};

TEST_F(FlagsTest, NamesAndFlagsComeFromTheLoadedTablesAndCoverThem) {
    std::map<std::string, int> nameHits, flagHits;
    for (int i = 0; i < 300; ++i) {
        ++nameHits[flags().RandomName()];
        ++flagHits[flags().RandomFlag()->name];
    }
    EXPECT_EQ(nameHits.size(), 3u);
    for (auto& [name, hits] : nameHits) {
        EXPECT_TRUE(name == "Bonk Ivanov" || name == "Slappy Jo" || name == "Madame Wallop") << name;
        // 300 draws over three entries give about 100 hits each; 60 leaves room for chance but
        // catches a lopsided draw.
        EXPECT_GT(hits, 60) << name;
    }
    EXPECT_EQ(flagHits.size(), 3u);
    for (auto& [flag, hits] : flagHits) {
        EXPECT_TRUE(flag == "Flags/0" || flag == "Flags/1" || flag == "Flags/2") << flag;
        EXPECT_GT(hits, 60) << flag;
    }
}

TEST_F(FlagsTest, TheSameSeedDealsTheSameNamesAndFlags) {
    auto first = draws(20);
    engine.reset();
    startEngine();
    EXPECT_EQ(draws(20), first);
    // If one draw picked both, at most three different pairs could appear; drawn apart, nine are
    // possible.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 3u) << "name and flag are drawn apart";
}

struct OneNameFlagsTest : FlagsTest {
    OneNameFlagsTest() {
        // The id 4 is no valid index into a list of one, so a draw that used ids as positions
        // would fail here.
        names = R"({"dataArray": [{"id": 4, "name": "Only Opponent"}]})";
        flagCount = 1;
    }
};

TEST_F(OneNameFlagsTest, AListOfOneGivesEveryOpponentThatName) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(flags().RandomName(), "Only Opponent");
        EXPECT_EQ(flags().RandomFlag()->name, "Flags/0");
    }
}

struct EmptyFlagsTest : FlagsTest {
    EmptyFlagsTest() {
        names = R"({"dataArray": []})";
        flagCount = 0;
    }
};

TEST_F(EmptyFlagsTest, EmptyTablesGiveNothingAndSaySo) {
    CtrFlags::instance()->Init(nullptr);
    EXPECT_EQ(CtrFlags::instance()->RandomName(), "");
    EXPECT_EQ(CtrFlags::instance()->RandomFlag(), nullptr);
    bool namesMissing = false, flagsMissing = false;
    for (auto& line : eng::Log::take()) {
        if (line.level != eng::LogLevel::Error) continue;
        namesMissing |= line.text.find("CtrFlags: the name list") != std::string::npos;
        flagsMissing |= line.text.find("CtrFlags: no pictures") != std::string::npos;
    }
    EXPECT_TRUE(namesMissing);
    EXPECT_TRUE(flagsMissing);
}

TEST(ItemManagerTest, ReadsTheNameListAndSkipsEntriesWithoutAName) {
    // The entry with id 4 has no name, 5 is not an object and 7 is not a string, so these three
    // are dropped. B stays although it has no id.
    auto m = ItemManager::fromJson(nlohmann::json::parse(
        R"({"dataArray": [{"id": 3, "name": "A"}, {"id": 4}, {"name": "B"}, 5, {"id": 6, "name": 7}]})"));
    ASSERT_EQ(m.dataArray.size(), 2u);
    EXPECT_EQ(m.dataArray[0].id, 3);
    EXPECT_EQ(m.dataArray[0].name, "A");
    EXPECT_EQ(m.dataArray[1].name, "B");
    EXPECT_EQ(ItemManager::fromJson(nlohmann::json::parse(R"([{"id": 1, "name": "C"}])")).dataArray.size(), 1u);
    EXPECT_TRUE(ItemManager::fromJson(nlohmann::json::parse(R"({"other": []})")).dataArray.empty());
}

}  // namespace
