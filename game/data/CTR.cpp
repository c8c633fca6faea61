#include "game/data/CTR.h"

#include <algorithm>

#include "game/data/RecordField.h"

CTR::CTR() : price(_price) {}

CTR::CTR(std::string_view level, std::string_view price, std::string_view _ctr)
    : level(RecordField::toInt(level)), price(price), _ctr(RecordField::toFloat(_ctr)) {}

void CTR::LevelUp() {
    level = RecordField::countUp(level);
    price = price * 25;
    // A chance of 1 already makes every hit critical; beyond it a save would not load.
    _ctr = std::min(1.0f, __ctr + static_cast<float>(level - 1) * perLevel_);
}

std::vector<std::string> CTR::fields() const {
    return RecordField::fieldsOf([this](std::string& out) { appendTo(out); });
}

RecordField::Writer CTR::appendTo(std::string& out) const {
    return RecordField::Writer(out).integer(level).big(price).real(_ctr);
}
