#pragma once
#include <memory>

namespace eng {
class Engine;
struct EngineConfig;
}  // namespace eng

// How the game starts, the same for every front end, test and benchmark: an
// engine that knows the game's components, the store opened, and the main scene.
class GameBoot {
public:
    // The "Guide" record of a player who has finished the tutorial.
    static constexpr const char* kTutorialOver = "16,0,false,false,true";
    static constexpr const char* kMainScene = "level01";
    // The scene the window opens in; it loads the main scene behind its bar.
    static constexpr const char* kLoadingScene = "Loading";

    // A new engine, the game's components registered first so its scenes can name them.
    static std::unique_ptr<eng::Engine> makeEngine(const eng::EngineConfig& config);
    // Opens the store, as the application does at start so that a bad file shows in the
    // log at once; with `skipTutorial` the tutorial record says finished, the rest kept.
    static void openStore(eng::Engine& engine, bool skipTutorial);
    // Loads the main scene; without one in the content, its boot object alone (false).
    static bool loadMainScene(eng::Engine& engine);
    // Loads the loading scene; false when the content has none.
    static bool loadLoadingScene(eng::Engine& engine);
};
