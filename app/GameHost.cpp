#include "GameHost.h"

#include "core/GameComponents.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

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
    // The main scene's boot object.
    engine_->createObject("Main")->addComponent<Main>();
}

void GameHost::frame(float dt) { engine_->tick(dt); }

void GameHost::quit() {
    if (quit_) return;
    quit_ = true;
    engine_->notifyQuit();
}
