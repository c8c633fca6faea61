/*
 * Takes a snapshot of the running game into a struct the caller reuses, and words the first
 * difference between two such snapshots. The player's save text is reduced to a 64-bit hash, while
 * coins and opponent stay readable text, with "-" or a zero hash for what does not exist. Each
 * snapshot overwrites every field, so nothing is left from the one before.
 */
#include "app/replay/ReplayCheck.h"

#include "game/data/PlayerData.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/MgrEnemy.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/compat/FloatChars.h"
#include "engine/scene/Scene.h"

namespace {

// Read without making anything: a check must not change the game it watches.
CtrEnemyNew* currentEnemy(eng::Engine& engine) {
    MgrEnemy* mgr = engine.scene().existing<MgrEnemy>();
    // An enemy or manager already being destroyed counts as none, so the snapshot then holds "-"
    // for the opponent.
    if (!mgr || mgr->destroying()) return nullptr;
    CtrEnemyNew* e = mgr->curEnemy.get();
    return e && !e->destroying() ? e : nullptr;
}

}  // namespace

uint64_t ReplayCheck::hash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Bytes are mixed as unsigned: a signed char such as 0xE9 would sign-extend and flip the upper
    // 56 bits too.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Runs from the top four bits down and keeps leading zeros, so 0x1f gives fourteen zeros and then
// 1f. ReplayReader::parseCheck accepts exactly 16 lower-case digits.
void ReplayCheck::appendHash(std::string& out, uint64_t h) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(h >> shift) & 15];
}

void ReplayCheck::take(ReplayCheck& into, int64_t frame) {
    eng::Engine& engine = eng::Engine::current();
    into.frame = frame;
    if (PlayerData* data = engine.findSingle<PlayerData>()) {
        into.playerHash = hash(data->SaveData());
        into.coins.clear();
        data->Money_Coin.AppendSaveStr(into.coins);
    } else {
        into.playerHash = 0;
        into.coins = "-";
    }
    if (CtrEnemyNew* e = currentEnemy(engine)) {
        into.enemyHp.clear();
        e->HP.AppendSaveStr(into.enemyHp);
        // The state and how far its animation has run, so that a slap one frame
        // early or late shows at the next check even when the HP come out the same.
        into.enemyState = StateNameText(e->curStateName());
        if (const eng::Animator* ani = e->ani.get()) {
            into.enemyState += '@';
            into.enemyState += eng::compat::floatText(ani->normalizedTime());
        }
    } else {
        into.enemyHp = "-";
        into.enemyState = "-";
    }
}

// Frame numbers are not compared, so the caller must pair snapshots of the same frame. Only the
// first differing field is reported.
std::string ReplayCheck::difference(const ReplayCheck& recorded, const ReplayCheck& replayed) {
    auto differ = [](const char* what, const std::string& a, const std::string& b) {
        return std::string(what) + " " + a + " recorded, " + b + " replayed";
    };
    if (recorded.playerHash != replayed.playerHash) {
        std::string a, b;
        appendHash(a, recorded.playerHash);
        appendHash(b, replayed.playerHash);
        return differ("player record hash", a, b);
    }
    if (recorded.coins != replayed.coins) return differ("coins", recorded.coins, replayed.coins);
    if (recorded.enemyHp != replayed.enemyHp) return differ("opponent HP", recorded.enemyHp, replayed.enemyHp);
    if (recorded.enemyState != replayed.enemyState)
        return differ("opponent state", recorded.enemyState, replayed.enemyState);
    return {};
}
