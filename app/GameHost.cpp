#include "app/GameHost.h"

#include "game/core/GameComponents.h"
#include "game/core/Main.h"
#include "engine/io/ContentFiles.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"

#include <filesystem>

namespace {
constexpr const char* kMainScene = "level01";
constexpr const char* kLoadingScene = "Loading";

// The tutorial record of a player who has finished it; the rest of the save is kept.
void markTutorialDone(eng::Prefs& prefs) {
    constexpr const char* kDone = "16,0,false,false,true";
    if (prefs.getString("Guide") == kDone) return;
    eng::Log::infof("Guide record set to \"{}\" (tutorial skipped)", kDone);
    prefs.setString("Guide", kDone);
}
}  // namespace

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
    eng::Log::setConsole(options_.consoleLog);
    if (!options_.logPath.empty()) eng::Log::setFile(options_.logPath);
    registerGameComponents();
    eng::EngineConfig config;
    config.contentDir = options_.contentDir;
    config.prefsPath = options_.prefsPath;
    config.seed = options_.seed;
    engine_ = std::make_unique<eng::Engine>(config);
}

GameHost::~GameHost() {
    quit();
    engine_.reset();
    eng::Log::setFile("");
}

void GameHost::boot() {
    // The store opens at start, as the application's does, so a bad file shows in the log at once.
    engine_->prefs();
    if (options_.skipTutorial) markTutorialDone(engine_->prefs());
    // Analytics events land beside the store.
    if (!options_.prefsPath.empty())
        eng::platform::Analytics::instance().setFolder(
            std::filesystem::path(options_.prefsPath).parent_path().string());
    if (auto policy = eng::platform::parseAdPolicy(options_.adsPolicy))
        eng::platform::Ads::instance().setPolicy(*policy);
    auto& resources = engine_->resources();
    auto sceneFile = [](const char* name) { return std::string("scenes/") + name + ".json"; };
    if (options_.loadingScene && resources.files().exists(sceneFile(kLoadingScene)) &&
        resources.loadScene(kLoadingScene))
        return;
    if (resources.files().exists(sceneFile(kMainScene)) && resources.loadScene(kMainScene)) return;
    // No main scene to load: its boot object alone.
    engine_->createObject("Main")->addComponent<Main>();
}

void GameHost::frame(float dt) { engine_->tick(dt); }

void GameHost::quit() {
    if (quit_) return;
    quit_ = true;
    engine_->notifyQuit();
}
