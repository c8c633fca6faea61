#pragma once
// The real main scene, booted in-process with a store whose tutorial is over,
// driven frame by frame: the duel as the game runs it, with its insides in reach.
#include "tests/game/DuelRecord.h"
#include "game/boot/GameBoot.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEnemy.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/audio/Haptics.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace duel {

class DuelWorld : public ::testing::Test {
protected:
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        eng::Log::clear();
        eng::EngineConfig config;
        config.contentDir = SLAP_CONTENT_DIR;
        config.seed = 7;
        engine = GameBoot::makeEngine(config);
        GameBoot::openStore(*engine, true);
        engine->prefs().setString("Player", record().text());
        store(engine->prefs());
        ASSERT_TRUE(GameBoot::loadMainScene(*engine));
        frame();  // start-up runs before the first frame's updates
        ASSERT_NE(player(), nullptr);
        ASSERT_NE(enemy(), nullptr);
    }
    void TearDown() override { engine.reset(); }

    // The player's record the test starts from.
    virtual PlayerRecord record() const { return {}; }
    // Anything else the store holds when the game starts.
    virtual void store(eng::Prefs&) const {}

    void frame() { engine->tick(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `done` holds; false when it has not after `limit` frames.
    bool runUntil(const std::function<bool()>& done, int limit = 60 * 60) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    // Runs for `seconds` of game time.
    void runGame(double seconds) {
        const double end = engine->time().time() + seconds;
        while (engine->time().time() < end) frame();
    }

    CtrPlayerNew* player() { return GameCtr::instance()->player.get(); }
    CtrEnemyNew* enemy() { return MgrEnemy::instance() ? MgrEnemy::instance()->curEnemy.get() : nullptr; }
    PlayerData& data() { return PlayerData::instance(); }
    StateName playerState() { return player()->curStateName(); }
    StateName enemyState() { return enemy()->curStateName(); }
};

}  // namespace duel
