/*
 * Runs one game from construction to quit: the constructor sets up logging and makes the engine,
 * boot() opens the store and loads the first scene, and frame() ticks until a quit is asked for. A
 * main scene that fails to load is remembered in unplayable_, and finish() then ends the game
 * without the quit notifications. A recorder is handed the starting state in boot() and wraps
 * every tick after that.
 */
#include "app/GameHost.h"

#include "app/replay/ReplayHeader.h"
#include "app/replay/ReplayRecorder.h"

#include "game/boot/GameBoot.h"
#include "game/boot/Main.h"
#include "game/data/CtrPersistence.h"
#include "engine/Log.h"
#include "engine/platform/Ads.h"
#include "engine/io/ContentFaults.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/platform/Analytics.h"

#include <filesystem>

GameHost::GameHost(HostOptions options) : options_(std::move(options)) {
    // Set before the engine is made, so that anything logged while making it already follows these
    // options.
    eng::Log::setConsole(options_.consoleLog);
    if (!options_.logPath.empty()) eng::Log::setFile(options_.logPath);
    eng::EngineConfig config;
    config.contentDir = options_.contentDir;
    config.prefsPath = options_.prefsPath;
    config.seed = options_.seed;
    config.adsWorkOnMainThread = options_.adsWorkOnMainThread;
    engine_ = GameBoot::makeEngine(config);
}

GameHost::~GameHost() {
    // The notifications need a live engine, so the quit comes before the reset, and the log file
    // is let go last. After an earlier quit() or abandon() this call does nothing.
    quit();
    engine_.reset();
    eng::Log::setFile("");
}

void GameHost::boot() {
    GameBoot::openStore(*engine_, options_.skipTutorial);
    CtrPersistence::setAutosaveInterval(options_.autosaveSeconds);
    // Analytics events land beside the store, when it is the game's to write: never beside a
    // folder, a foreign file, or a store another copy holds.
    if (!options_.prefsPath.empty() && engine_->prefs().ok())
        eng::platform::Analytics::instance().setFolder(
            std::filesystem::path(options_.prefsPath).parent_path().string());
    // A name that does not parse leaves the policy as it is.
    if (auto policy = eng::platform::parseAdPolicy(options_.adsPolicy))
        eng::platform::Ads::instance().setPolicy(*policy);
    if (recorder_) {
        ReplayHeader h;
        h.build = ReplayHeader::thisBuild();
        h.seed = options_.seed;
        h.ads = options_.adsPolicy;
        h.loadingScene = options_.loadingScene;
        h.autosave = options_.autosaveSeconds;
        // Read after the store is opened and before any scene loads, so the recording holds the
        // save the game started from.
        ReplayHeader::readStore(engine_->prefs(), h.records);
        recorder_->begin(std::move(h));
    }
    if (!options_.loadingScene || !GameBoot::loadLoadingScene(*engine_)) GameBoot::loadMainScene(*engine_);
    checkPlayable();
}

void GameHost::frame(float dt, const std::function<void()>& inFrame) {
    if (recorder_) recorder_->beginFrame(dt);
    engine_->tick(dt);
    if (recorder_) recorder_->endFrame();
    // Only a newly found fault can make the game unplayable, so the scene is looked at again only
    // when the count has moved.
    if (eng::ContentFaults::count() != faultsSeen_) checkPlayable();
    if (inFrame) inFrame();
    if (engine_->quitRequested()) finish();
}

bool GameHost::setAdPolicy(std::string_view name) {
    auto policy = eng::platform::parseAdPolicy(name);
    if (!policy) return false;
    eng::platform::Ads::instance().setPolicy(*policy);
    if (recorder_) recorder_->noteAdPolicy(name);
    return true;
}

bool GameHost::startedUp() const {
    if (Main::inited) return true;
    // A content without the game's boot component (a test's) has no start-up to wait for.
    if (engine_->resources().sceneName() != GameBoot::kMainScene) return false;
    const eng::GameObject* boot = engine_->find("Main");
    return !boot || !boot->getComponent<Main>();
}

void GameHost::checkPlayable() {
    faultsSeen_ = eng::ContentFaults::count();
    auto& resources = engine_->resources();
    // The first reason is kept: once the text is set, later faults do not replace it.
    if (!unplayable_.empty() || !resources.sceneFailed(GameBoot::kMainScene)) return;
    std::string file = resources.sceneFile(GameBoot::kMainScene);
    std::string what = eng::ContentFaults::about(file);
    unplayable_ = "the main scene '" + file + "' " + (what.empty() ? "cannot be loaded" : what);
}

void GameHost::finish() {
    if (unplayable_.empty())
        quit();
    else
        abandon();
}

void GameHost::quit() {
    if (quit_) return;
    // Set before notifying, so a quit() reached from within a notification returns at once.
    quit_ = true;
    engine_->notifyQuit();
}
