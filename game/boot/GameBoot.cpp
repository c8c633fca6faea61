/*
 * Builds the engine, prepares the saved records and loads a scene, in that order. The scene loads
 * check that the file exists first, so content without it gives false with no load attempted.
 */
#include "game/boot/GameBoot.h"

#include "game/boot/GameComponents.h"
#include "game/boot/Main.h"
#include "game/data/CtrPersistence.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/ContentFiles.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"

#include <string>

std::unique_ptr<eng::Engine> GameBoot::makeEngine(const eng::EngineConfig& config) {
    registerGameComponents();
    return std::make_unique<eng::Engine>(config);
}

void GameBoot::openStore(eng::Engine& engine, bool skipTutorial) {
    eng::Prefs& prefs = engine.prefs();
    if (!skipTutorial) return;
    // A record that already matches is neither logged nor written again.
    if (prefs.getString(CtrPersistence::GuideKey) == kTutorialOver) return;
    eng::Log::infof("Guide record set to \"{}\" (tutorial skipped)", kTutorialOver);
    prefs.setString(CtrPersistence::GuideKey, kTutorialOver);
}

bool GameBoot::loadLoadingScene(eng::Engine& engine) {
    auto& resources = engine.resources();
    const std::string file = std::string("scenes/") + kLoadingScene + ".json";
    return resources.files().exists(file) && resources.loadScene(kLoadingScene);
}

bool GameBoot::loadMainScene(eng::Engine& engine) {
    auto& resources = engine.resources();
    const std::string file = std::string("scenes/") + kMainScene + ".json";
    if (resources.files().exists(file) && resources.loadScene(kMainScene)) return true;
    // Reached when the scene file is absent or fails to load: Main still gets an object and runs
    // its start-up there, while false tells the caller that the scene is missing.
    engine.createObject("Main")->addComponent<Main>();
    return false;
}
