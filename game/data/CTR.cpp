#include "game/data/CTR.h"

#include <algorithm>

CTR::CTR() : AtrRecord(_price) {}

CTR::CTR(std::string_view level, std::string_view price, std::string_view _ctr)
    : AtrRecord(level, price), _ctr(RecordField::toFloat(_ctr)) {}

void CTR::LevelUp() {
    nextLevel(25);
    // A chance of 1 already makes every hit critical; beyond it a save would not load.
    _ctr = std::min(1.0f, __ctr + static_cast<float>(level - 1) * perLevel_);
}

RecordField::Writer CTR::appendTo(std::string& out) const { return writeLevel(out).real(_ctr); }
