#pragma once
// What the drawing benchmarks draw: the game's own main scene as a player sees
// it. `Duel` is the running duel of a player whose tutorial is over, half a
// minute in (coins on the floor, slaps landing, numbers rising; popups closed
// through their buttons); `Tapping` the same with the playfield tapped six
// times a second; `Tutorial` the tutorial's first screen, two seconds after a
// new player's start, waiting for the first tap.
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "game/boot/GameBoot.h"
#include "tests/support/DuelPlayer.h"

class DuelScreen {
public:
    enum class Scene { Duel, Tapping, Tutorial };
    static constexpr const char* kNames[] = {"duel", "tapping", "tutorial"};
    static constexpr long long kTapFrames = 10;
    static constexpr int kDuelFrames = 30 * 60;
    static constexpr int kTutorialFrames = 2 * 60;

    explicit DuelScreen(Scene scene) {
        if (scene == Scene::Tutorial) {
            eng::EngineConfig config;
            config.contentDir = SLAP_CONTENT_DIR;
            tutorial_ = GameBoot::makeEngine(config);
            GameBoot::openStore(*tutorial_, false);
            GameBoot::loadMainScene(*tutorial_);
        } else {
            player_ = std::make_unique<DuelPlayer>(SLAP_CONTENT_DIR, scene == Scene::Tapping, kTapFrames);
        }
        for (int i = 0; i < (scene == Scene::Tutorial ? kTutorialFrames : kDuelFrames); ++i) frame();
    }

    // One frame of 1/60 s.
    void frame() {
        if (player_)
            player_->frame();
        else
            tutorial_->tick(1.0f / 60);
    }
    eng::Engine& engine() { return player_ ? player_->engine() : *tutorial_; }
    static const char* name(Scene scene) { return kNames[static_cast<int>(scene)]; }
    // The scene named `name`, or `fallback` for an empty or unknown name.
    static Scene named(std::string_view name, Scene fallback) {
        for (int i = 0; i < 3; ++i)
            if (name == kNames[i]) return static_cast<Scene>(i);
        return fallback;
    }

private:
    std::unique_ptr<DuelPlayer> player_;
    std::unique_ptr<eng::Engine> tutorial_;
};
