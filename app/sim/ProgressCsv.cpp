/*
 * Writes the runs as comma-separated text under a single header, with the policy column added only
 * when there are several runs.
 */
#include "app/sim/ProgressCsv.h"

#include <ostream>

namespace {

// The order here must match the order in writeRow.
constexpr const char* kColumns =
    "minute,boss_level,level,coins,diamonds,rebirths,hp_level,atk_level,ctr_level,ctr_dmg_level,player_attack,enemy_hp";

// An empty enemy HP leaves the last field blank; its comma is still written.
void writeRow(std::ostream& out, const ProgressRow& r) {
    out << r.minute << ',' << r.bossLevel << ',' << r.level << ',' << r.coins << ',' << r.diamonds << ',' << r.rebirths
        << ',' << r.hpLevel << ',' << r.atkLevel << ',' << r.ctrLevel << ',' << r.ctrDmgLevel << ',' << r.playerAttack
        << ',' << r.enemyHp << '\n';
}

}  // namespace

void ProgressCsv::write(std::ostream& out, const std::vector<SimTrace>& runs) {
    const bool named = runs.size() > 1;
    out << (named ? "policy," : "") << kColumns << '\n';
    for (const SimTrace& run : runs)
        for (const ProgressRow& r : run.rows) {
            if (named) out << run.policy << ',';
            writeRow(out, r);
        }
}
