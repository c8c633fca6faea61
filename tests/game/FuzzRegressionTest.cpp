// Inputs the fuzz targets once crashed on, replayed through the same calls.
#include "game/data/PlayerData.h"

#include "engine/Engine.h"
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string regression(const std::string& name) {
    std::ifstream in(std::filesystem::path(SLAP_CONTENT_DIR).parent_path() / "fuzz" / "regressions" / name,
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FuzzRegressionTest, ARebirthCountNearTheIntLimitDoesNotWrapTheDerivedValues) {
    std::string input = regression("record/int-overflow-rebirth-count");
    // A file that cannot be opened reads as empty, and an empty entry loads as a new player, so
    // the test would pass without its input.
    ASSERT_FALSE(input.empty());
    eng::Engine engine;
    // The record is the text before the first NUL; without one, find gives npos and the whole
    // input is used.
    engine.prefs().setString("Player", input.substr(0, input.find('\0')));
    PlayerData& d = PlayerData::instance();
    d.Init();
    EXPECT_GT(d.rebirthLevel, 0);
    EXPECT_EQ(d.SaveData().find("-"), std::string::npos) << d.SaveData();
}

}  // namespace
