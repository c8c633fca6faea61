// The player's records as the store holds them, loaded the way the game starts,
// on the real main scene: input is the "Player", "Guide", "name", "Fans" and
// "Skin" texts separated by NUL bytes. What loads is played for a few frames
// (taps, a critical hit, a coin drop collected, a purchase of each attribute)
// and saved; the saved texts load back to the same texts.
#include "game/core/GameBoot.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/GameCtr.h"
#include "game/economy/CtrCoin.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/ModelFans.h"
#include "game/economy/ModelSkin.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/scene/GameObject.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// In this order, so that inputs of the first three alone still read as they did.
constexpr std::array<const char*, 5> kKeys{"Player", "Guide", "name", "Fans", "Skin"};
using Texts = std::array<std::string, kKeys.size()>;

Texts parts(const uint8_t* data, size_t size) {
    Texts out;
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < out.size())
            ++part;
        else
            out[part] += static_cast<char>(data[i]);
    }
    return out;
}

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
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (!texts[i].empty()) engine->prefs().setString(kKeys[i], texts[i]);
    if (!GameBoot::loadMainScene(*engine)) std::abort();
    engine->tick(1.0f / 60.0f);
    play(*engine);
    engine->notifyQuit();
    Texts saved;
    for (size_t i = 0; i < kKeys.size(); ++i) saved[i] = engine->prefs().getString(kKeys[i]);
    eng::Log::clear();
    return saved;
}

// The five texts loaded as start-up loads them, without the scene, and saved
// again as they stand.
Texts loadAndSave(const Texts& texts) {
    eng::Engine engine;
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (!texts[i].empty()) engine.prefs().setString(kKeys[i], texts[i]);
    PlayerData& d = PlayerData::instance();
    d.Init();
    ModelSkin::instance()->Init(nullptr);
    ModelFans::instance()->Init(nullptr);
    Texts saved{d.SaveData(), d.SaveGuidData(), d.SaveName(), ModelFans::instance()->SaveData(),
                ModelSkin::instance()->SaveData()};
    eng::Log::clear();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setConsole(false);
        return true;
    }();
    (void)quiet;
    // No load refuses a record by throwing: a damaged one is kept aside and its
    // default played, so any exception out of here is a fault too.
    const Texts saved = playAndQuit(parts(data, size));
    if (loadAndSave(saved) != saved) std::abort();
    return 0;
}
