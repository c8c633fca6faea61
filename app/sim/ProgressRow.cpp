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
constexpr int kUnitDigits = 3;

}  // namespace

// Whole units: the thousandths' text without its last three digits, so that
// past 15 digits the leading ones are the thousandths' own and nothing is
// divided or written out in full.
std::string ProgressRow::amount(const BigInt& v) {
    const BigInt::Leading lead = v.Lead(kPlainDigits);
    if (lead.digits - kUnitDigits <= kPlainDigits) return (v / kPerUnit).SaveStr();
    std::string digits = std::to_string(lead.head);
    std::string text = lead.negative ? "-" : "";
    text += digits[0];
    text += '.';
    text.append(digits, 1);
    text += 'e';
    text += std::to_string(lead.digits - kUnitDigits - 1);
    return text;
}

ProgressRow ProgressRow::read(int minute) {
    const PlayerData& d = PlayerData::instance();
    ProgressRow r;
    r.minute = minute;
    r.bossLevel = d.level_boss;
    r.level = d.level;
    r.coins = amount(d.Money_Coin);
    r.diamonds = d.Money_Diamond;
    r.rebirths = d.rebirthCount;
    r.hpLevel = d.HP.level;
    r.atkLevel = d.ATK.level;
    r.ctrLevel = d.CTR.level;
    r.ctrDmgLevel = d.CTR_DMG.level;
    r.playerAttack = amount(PlayerManager::instance().PlayerAtk());
    const MgrEnemy* enemies = MgrEnemy::instance();
    if (const CtrEnemyNew* e = enemies ? enemies->curEnemy.get() : nullptr) r.enemyHp = amount(e->_HP);
    return r;
}

long ProgressRow::digitCount(const std::string& amount) {
    const size_t e = amount.find('e');
    const size_t sign = !amount.empty() && amount[0] == '-' ? 1 : 0;
    return e == std::string::npos ? static_cast<long>(amount.size() - sign) : std::stol(amount.substr(e + 1)) + 1;
}

std::string ProgressRow::leadingDigits(const std::string& amount) {
    const size_t e = amount.find('e');
    std::string digits = amount.substr(0, e);
    std::erase(digits, '.');
    std::erase(digits, '-');
    return digits;
}

double ProgressRow::log10(const std::string& amount) {
    if (amount.empty() || amount[0] == '-' || amount == "0") return 0;
    // The leading digits carry all a chart can show; the length carries the rest.
    const std::string digits = leadingDigits(amount);
    const size_t lead = std::min(digits.size(), static_cast<size_t>(kPlainDigits));
    const double head = std::stod(digits.substr(0, lead));
    return std::log10(head) + static_cast<double>(digitCount(amount) - static_cast<long>(lead));
}
