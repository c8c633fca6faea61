/*
 * Grows the hit points by 6 % from their present value, so a loaded value carries on: 150000
 * becomes about 159000, with about 9540 shown as the next step.
 */
#include "game/data/Hp.h"

Hp::Hp() : AtrRecord(_price), hp(_hp) { updateAdaugmenter(); }

Hp::Hp(std::string_view level, std::string_view price, std::string_view hp) : AtrRecord(level, price), hp(hp) {
    updateAdaugmenter();
}

void Hp::LevelUp() {
    nextLevel(1.4f);
    hp = hp * 1.06f;
    updateAdaugmenter();
}

RecordField::Writer Hp::appendTo(std::string& out) const { return writeLevel(out).big(hp); }

void Hp::updateAdaugmenter() { adaugmenter = hp * 0.06f; }
