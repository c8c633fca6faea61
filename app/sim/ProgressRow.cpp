/*
 * Copies the running game's player from its singletons into plain values, and turns amounts kept
 * as text into logarithms that a chart can place.
 */
#include "app/sim/ProgressRow.h"

#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrEnemyNew.h"
#include "game/duel/MgrEnemy.h"

#include <algorithm>
#include <cmath>

namespace {

// Amounts are kept in thousandths of what the HUD shows.
constexpr int kPerUnit = 1000;

std::string wholeUnits(const BigInt& v) { return (v / kPerUnit).SaveStr(); }

}  // namespace

ProgressRow ProgressRow::read(int minute) {
    const PlayerData& d = PlayerData::instance();
    ProgressRow r;
    r.minute = minute;
    r.bossLevel = d.level_boss;
    r.level = d.level;
    r.coins = wholeUnits(d.Money_Coin);
    r.diamonds = d.Money_Diamond;
    r.rebirths = d.rebirthCount;
    r.hpLevel = d.HP.level;
    r.atkLevel = d.ATK.level;
    r.ctrLevel = d.CTR.level;
    r.ctrDmgLevel = d.CTR_DMG.level;
    r.playerAttack = wholeUnits(PlayerManager::instance().PlayerAtk());
    // With no enemy manager or no current enemy, enemyHp keeps its empty text.
    const MgrEnemy* enemies = MgrEnemy::instance();
    if (const CtrEnemyNew* e = enemies ? enemies->curEnemy.get() : nullptr) r.enemyHp = wholeUnits(e->_HP);
    return r;
}

double ProgressRow::log10(const std::string& amount) {
    // These have no usable logarithm: stod would throw on empty text, and 0 would give minus
    // infinity.
    if (amount.empty() || amount[0] == '-' || amount == "0") return 0;
    // The leading digits carry all a chart can show; the length carries the rest.
    constexpr size_t kLead = 15;
    const size_t lead = std::min(amount.size(), kLead);
    const double head = std::stod(amount.substr(0, lead));
    // Twenty digits starting with 123 give about 14.09 for the first 15, plus 5 for those left
    // out: 19.09.
    return std::log10(head) + static_cast<double>(amount.size() - lead);
}
