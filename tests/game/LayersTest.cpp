// The layers keep to their places: a rule broken here shows as an include or a
// comparison in the source, long before it shows as a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The result is held in a static local, so the path is worked out once. parent_path drops the last
// component: a content folder of "x/content" gives "x", under which the rules look for engine,
// game and app.
const fs::path& sourceRoot() {
    static const fs::path root = fs::path(SLAP_CONTENT_DIR).parent_path();
    return root;
}

// The lines of every source file under `folder` that match `pattern`, as "file:line: text".
std::vector<std::string> matches(const std::string& folder, const std::regex& pattern) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / folder)) {
        const auto ext = entry.path().extension();
        // Headers and sources with other extensions are passed over, and so are folders whose
        // names end in .h or .cpp.
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            // The search sees one line at a time, so a pattern has to fit on a single source line
            // to be noticed.
            if (std::regex_search(line, pattern))
                found.push_back(fs::relative(entry.path(), sourceRoot()).string() + ":" + std::to_string(n) + ": " +
                                line);
        }
    }
    return found;
}

// An empty list gives an empty string, so comparing the result with "" passes when nothing was
// found and otherwise prints each offender on its own line.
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
    // A folder's rule reaches its subfolders too, because matches() walks the tree: "game" covers
    // game/economy and game/data as well.
    const Rule rules[] = {
        {"engine", "game/"},          {"engine", "app/"},        {"game", "app/"},
        {"game/economy", "game/ui/"}, {"game/data", "game/ui/"}, {"game", "SDL"},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(std::string(r.folder) + " includes " + r.include);
        // The include path is matched as a prefix with no closing quote or bracket, so "SDL"
        // catches both <SDL.h> and <SDL2/SDL.h>.
        const std::regex include("^\\s*#\\s*include\\s*[\"<]" + std::string(r.include));
        EXPECT_EQ(joined(matches(r.folder, include)), "");
    }
}

// Each file pair under `folder` ("app/driver/DumpFields") with the pairs of the
// same folder tree whose headers it includes.
std::map<std::string, std::set<std::string>> includeGraph(const std::string& folder) {
    // The capture leaves out ".h", which makes an included path spell the same as the node names
    // built from file stems below.
    const std::regex include("^\\s*#\\s*include\\s*\"(" + folder + "/[^\"]+)\\.h\"");
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        fs::path stem = fs::relative(entry.path(), sourceRoot());
        // Dropping the extension folds Foo.h and Foo.cpp into one node, so a circle closed through
        // a source file counts just like one closed through a header.
        const std::string self = stem.replace_extension().string();
        auto& to = graph[self];
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, include) && m[1] != self) to.insert(m[1]);
    }
    return graph;
}

// One include circle of `graph` written "a -> b -> a", or "" when there is none.
std::string circleIn(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::string found;
    // Depth-first walk. It is a std::function because the lambda has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& at) {
        state[at] = 1;
        path.push_back(at);
        if (auto it = graph.find(at); it != graph.end())
            for (const auto& next : it->second) {
                if (!found.empty()) break;
                // A node still on the current path closes a circle. With path a, b, c and next =
                // a, the loop writes "a -> b -> c -> " and the line after it adds the closing "a".
                if (state[next] == 1) {
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) found += *p + " -> ";
                    found += next;
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        path.pop_back();
        // A finished node is not walked again: had a circle been reachable from it, the walk would
        // already have filled found.
        state[at] = 2;
    };
    for (const auto& [node, _] : graph)
        if (found.empty() && state[node] == 0) visit(node);
    return found;
}

// The second check feeds the finder a known circle. Without it, a finder that always returned ""
// would pass the first check too.
TEST(LayersTest, NoTwoClassesOfTheFrontEndsIncludeEachOther) {
    EXPECT_EQ(circleIn(includeGraph("app")), "");
    EXPECT_EQ(circleIn({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
}

// directory_iterator does not descend, so subfolders of engine may hold anything, while a new file
// directly in engine has to be added to this list.
TEST(LayersTest, TheEngineRootHoldsOnlyItsCore) {
    const std::set<std::string> core = {"Engine.cpp",
                                        "Engine.h",
                                        "EngineComponents.cpp",
                                        "EngineComponents.h",
                                        "Input.cpp",
                                        "Input.h",
                                        "Log.cpp",
                                        "Log.h",
                                        "Random.h",
                                        "Time.h"};
    std::vector<std::string> extra;
    for (const auto& entry : fs::directory_iterator(sourceRoot() / "engine"))
        if (entry.is_regular_file() && !core.count(entry.path().filename().string()))
            extra.push_back(entry.path().filename().string());
    EXPECT_EQ(joined(extra), "");
}

TEST(LayersTest, TheTutorialStepIsComparedOnlyWithANamedStep) {
    // Catches "GuideStep == 3" and "step() < 4". A comparison with a named constant passes,
    // because the right side has to begin with a digit.
    const std::regex bare(R"((GuideStep(\(\))?|\bstep\(\))\s*(==|!=|<=|>=|<|>)\s*[0-9])");
    EXPECT_EQ(joined(matches("game", bare)), "");
}

}  // namespace
