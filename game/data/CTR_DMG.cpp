/*
 * Raises the critical-damage multiplier by recomputing it from the level, not by adding to the old
 * value: level 5 gives 1.5 + 4 × 0.0125 = 1.55.
 */
#include "game/data/CTR_DMG.h"

CTR_DMG::CTR_DMG() : AtrRecord(_price) {}

CTR_DMG::CTR_DMG(std::string_view level, std::string_view price, std::string_view _CtrDmg)
    : AtrRecord(level, price), _CtrDmg(RecordField::toFloat(_CtrDmg)) {}

void CTR_DMG::LevelUp() {
    nextLevel(5);
    _CtrDmg = __CtrDmg + static_cast<float>(level - 1) * perLevel_;
}

RecordField::Writer CTR_DMG::appendTo(std::string& out) const { return writeLevel(out).real(_CtrDmg); }
