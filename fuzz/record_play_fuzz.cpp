// The player's five records (see RecordTexts.h) played on the real main scene.
// The world is built and started once per process; each input empties the
// store, puts its records in, loads them as start-up does and puts back in
// place what start-up derives from them (the opponent, the coins left on the
// floor, the player's bar, the clock's speed), then plays a short duel on them:
// a swing and a hit, a critical one, the opponent's slap, a knock-out that drops
// coins, some collected and paid, each attribute bought, the level reward, the
// stage won. The world then settles for the next input, and the quit save loads
// back to the same texts.
#include "fuzz/RecordTexts.h"

#include "game/boot/GameBoot.h"
#include "game/boot/Main.h"
#include "game/data/CtrPersistence.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/CtrPlayerNew.h"
#include "game/duel/GameCtr.h"
#include "game/duel/MgrEnemy.h"
#include "game/economy/CtrCoin.h"
#include "game/economy/MgrCoin.h"
#include "game/economy/ModelFans.h"
#include "game/economy/ModelSkin.h"
#include "game/ui/BaseUI.h"
#include "game/ui/MgrUI.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace record_texts;

constexpr float kFrame = 1.0f / 60.0f;
// Longer than a collected coin's flight, so that it pays within one step.
constexpr float kFlight = 1.1f;
// Longer than each step of a flight (the knock-out camera's path is the longest).
constexpr float kSettle = 3;
// Pickups collected by hand: those the record left on the floor come first.
constexpr int kCollected = 4;

// The main scene started on a player past the tutorial, kept for the whole run.
eng::Engine& world() {
    static const std::unique_ptr<eng::Engine> engine = [] {
        quiet();
        eng::EngineConfig config;
        config.contentDir = SLAP_CONTENT_DIR;
        config.seed = 7;
        std::unique_ptr<eng::Engine> e = GameBoot::makeEngine(config);
        GameBoot::openStore(*e, true);
        if (!GameBoot::loadMainScene(*e)) std::abort();
        for (int i = 0; i < 3 && !Main::inited; ++i) e->tick(kFrame);
        if (!Main::inited) std::abort();
        eng::Log::clear();
        return e;
    }();
    return *engine;
}

// What the play left going comes to its end (coins and opponents in flight,
// the knock-out camera, the labels of what was bought), and every popup it
// opened closes: the next input starts on a settled world.
void settle(eng::Engine& engine) {
    engine.tick(kSettle);
    MgrUI* ui = MgrUI::instance();
    while (!ui->listCurPopup.empty()) {
        const BaseUI* top = ui->listCurPopup.back().get();
        if (!top || !ui->showPanel(top->popupName(), false)) ui->listCurPopup.pop_back();
    }
}

// The store holding TEXTS alone, and the models that read them at start-up
// reading them again.
void loadRecords(eng::Engine& engine, const Texts& texts) {
    eng::Prefs& prefs = engine.prefs();
    for (const eng::PrefEntry& e : prefs.keys()) prefs.deleteKey(e.key);
    store(engine, texts);
    // Coins still on the floor would be saved again beside the record's.
    MgrCoin::instance()->Rebrith();
    PlayerData& d = PlayerData::instance();
    // A record without the rebirth group leaves the count a fresh start has.
    d.rebirthCount = 0;
    d.Init();
    ModelSkin::instance()->Init(nullptr);
    ModelFans::instance()->Init(nullptr);
}

// What start-up builds from the records: the coins left on the floor, the
// opponent, the player's bar. The draws start alike for every input.
void startDuel(eng::Engine& engine) {
    engine.random().reseed(7);
    engine.time().setTimeScale(PlayerManager::instance().TimeScale());
    PlayerManager::instance().Collect_Coin = BigInt::zero;
    MgrCoin::instance()->LandWaiting();
    if (MgrEnemy* enemies = MgrEnemy::instance()) enemies->Rebirth();
    if (CtrPlayerNew* p = GameCtr::instance()->player.get()) p->ShowHp();
}

CtrEnemyNew* opponent() {
    MgrEnemy* enemies = MgrEnemy::instance();
    return enemies ? enemies->curEnemy.get() : nullptr;
}

// The player's swing lands on the opponent, as the slap's impact event does.
void swing(CtrPlayerNew* player) {
    player->ChangeState(StateName::att, true);
    if (CtrEnemyNew* enemy = opponent()) enemy->ChangeState(StateName::hurt, false);
}

// Collects the first few pickups on the floor: their flights pay them.
void collect(int most) {
    for (auto& w : MgrCoin::instance()->coins) {
        if (most == 0) return;
        if (CtrCoin* c = w.get(); c && c->gameObject()->activeSelf() && !c->collected) {
            c->Collect();
            --most;
        }
    }
}

void play(eng::Engine& engine) {
    PlayerManager& pm = PlayerManager::instance();
    PlayerData& d = PlayerData::instance();
    GameCtr* game = GameCtr::instance();
    CtrPlayerNew* player = game->player.get();
    if (!player) std::abort();
    game->OnBtnClick();
    swing(player);
    const float chance = d.CTR._ctr;
    d.CTR._ctr = 1;
    swing(player);
    d.CTR._ctr = chance;
    player->ChangeState(StateName::hurt, false);
    // The knock-out drops the opponent's coins and counts the kill.
    if (CtrEnemyNew* enemy = opponent()) enemy->ChangeState(StateName::died, false);
    MgrCoin::instance()->CreatCoins(pm.Enemy().Coin);
    engine.tick(kFrame);
    collect(kCollected);
    engine.tick(kFlight);
    pm.HPLevelUp();
    pm.AtkLevelUp();
    pm.CTRLevelUp();
    pm.CTR_DMGLevelUp();
    pm.LevelUp(true);
    // The stage's boss beaten: its reward, and the next stage's opponents.
    pm.ChangeMoney(pm.BossCoin(), true);
    pm.LevelUp_boss();
}

// The five texts the quit save writes.
Texts saved(eng::Engine& engine) {
    CtrPersistence::instance()->save("");
    Texts out;
    for (size_t i = 0; i < kKeys.size(); ++i) out[i] = engine.prefs().getString(kKeys[i]);
    return out;
}

}  // namespace

// The world keeps what it builds from one input to the next (pools, texts'
// room, the log), so a run that allocates more than it frees is no leak here:
// libFuzzer's check after each such run would scan the whole heap. Leaks are
// looked for by the other targets and the sanitizer soak. Given first, so a
// -detect_leaks on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char noLeakCheck[] = "-detect_leaks=0";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, noLeakCheck);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& engine = world();
    // No load refuses a record by throwing: a damaged one is kept aside and its
    // default played, so any exception out of here is a fault too.
    loadRecords(engine, parts(data, size));
    startDuel(engine);
    play(engine);
    settle(engine);
    const Texts first = saved(engine);
    loadRecords(engine, first);
    if (saved(engine) != first) std::abort();
    eng::Log::clear();
    return 0;
}
