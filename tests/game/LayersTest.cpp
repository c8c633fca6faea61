// The layers keep to their places: a rule broken here shows as an include or a
// comparison in the source, long before it shows as a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& sourceRoot() {
    static const fs::path root = fs::path(SLAP_CONTENT_DIR).parent_path();
    return root;
}

// The lines of every source file under `folder` that match `pattern`, as "file:line: text".
std::vector<std::string> matches(const std::string& folder, const std::regex& pattern) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            if (std::regex_search(line, pattern))
                found.push_back(fs::relative(entry.path(), sourceRoot()).string() + ":" + std::to_string(n) + ": " +
                                line);
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const auto& l : lines) out << "\n  " << l;
    return out.str();
}

TEST(LayersTest, NoFolderIncludesALayerAboveIt) {
    struct Rule {
        const char* folder;
        const char* include;  // the start of the forbidden include path
    };
    const Rule rules[] = {
        {"engine", "game/"},          {"engine", "app/"},        {"game", "app/"},
        {"game/economy", "game/ui/"}, {"game/data", "game/ui/"}, {"game", "SDL"},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::string(r.folder) + " includes " + r.include);
        const std::regex include("^\\s*#\\s*include\\s*[\"<]" + std::string(r.include));
        EXPECT_EQ(joined(matches(r.folder, include)), "");
    }
}

TEST(LayersTest, TheTutorialStepIsComparedOnlyWithANamedStep) {
    const std::regex bare(R"((GuideStep(\(\))?|\bstep\(\))\s*(==|!=|<=|>=|<|>)\s*[0-9])");
    EXPECT_EQ(joined(matches("game", bare)), "");
}

}  // namespace
