/*
 * Builds, levels up and writes out the critical-damage multiplier, which is worked out afresh from
 * the level at each step.
 */
#include "game/data/CTR_DMG.h"

#include "game/data/RecordField.h"

CTR_DMG::CTR_DMG() : price(_price) {}

CTR_DMG::CTR_DMG(std::string_view level, std::string_view price, std::string_view _CtrDmg)
    : level(RecordField::toInt(level)), price(price), _CtrDmg(RecordField::toFloat(_CtrDmg)) {}

void CTR_DMG::LevelUp() {
    level = RecordField::countUp(level);
    price = price * 5;
    // Not added up step by step, so rounding cannot pile up: level 3 gives 1.5 + 2 * 0.0125 =
    // 1.525.
    _CtrDmg = __CtrDmg + static_cast<float>(level - 1) * perLevel_;
}

std::vector<std::string> CTR_DMG::fields() const {
    return RecordField::fieldsOf([this](std::string& out) { appendTo(out); });
}

RecordField::Writer CTR_DMG::appendTo(std::string& out) const {
    return RecordField::Writer(out).integer(level).big(price).real(_CtrDmg);
}
