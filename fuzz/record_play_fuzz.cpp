// The player's five records (see RecordTexts.h) loaded the way the game starts,
// on the real main scene. What loads is played for a few frames
// (taps, a critical hit, a coin drop collected, a purchase of each attribute)
// and saved; the saved texts load back to the same texts.
#include "fuzz/RecordTexts.h"

#include "game/boot/GameBoot.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/GameCtr.h"
#include "game/economy/CtrCoin.h"
#include "game/economy/MgrCoin.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace record_texts;

void play(eng::Engine& engine) {
    PlayerManager& pm = PlayerManager::instance();
    for (int i = 0; i < 30; ++i) {
        if (i % 5 == 0) GameCtr::instance()->OnBtnClick();
        engine.tick(1.0f / 60.0f);
    }
    PlayerData& d = PlayerData::instance();
    const float chance = d.CTR._ctr;
    d.CTR._ctr = 1;
    pm.PlayerAtk();
    d.CTR._ctr = chance;
    MgrCoin::instance()->CreatCoins(pm.Enemy().Coin);
    for (auto& w : MgrCoin::instance()->coins)
        if (CtrCoin* c = w.get(); c && c->gameObject()->activeSelf()) c->Collect();
    pm.HPLevelUp();
    pm.AtkLevelUp();
    pm.CTRLevelUp();
    pm.CTR_DMGLevelUp();
    for (int i = 0; i < 70; ++i) engine.tick(1.0f / 60.0f);
}

// Starts the game on TEXTS (an empty text: the entry is missing), plays it,
// quits, and gives back what the quit saved.
Texts playAndQuit(const Texts& texts) {
    eng::EngineConfig config;
    config.contentDir = SLAP_CONTENT_DIR;
    config.seed = 7;
    std::unique_ptr<eng::Engine> engine = GameBoot::makeEngine(config);
    GameBoot::openStore(*engine, false);
    store(*engine, texts);
    if (!GameBoot::loadMainScene(*engine)) std::abort();
    engine->tick(1.0f / 60.0f);
    play(*engine);
    engine->notifyQuit();
    Texts saved;
    for (size_t i = 0; i < kKeys.size(); ++i) saved[i] = engine->prefs().getString(kKeys[i]);
    eng::Log::clear();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        quiet();
        // The content stays as it is for the whole run: parse it once.
        eng::Resources::keepParsedContent();
        return true;
    }();
    (void)once;
    // No load refuses a record by throwing: a damaged one is kept aside and its
    // default played, so any exception out of here is a fault too.
    const Texts saved = playAndQuit(parts(data, size));
    if (loadAndSave(saved) != saved) std::abort();
    return 0;
}
