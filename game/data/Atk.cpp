/*
 * Derives the next level's gain from attack after construction and level-up; records omit it.
 */
#include "game/data/Atk.h"

Atk::Atk() : AtrRecord(_price), atk(_atk) { updateAdaugmenter(); }

Atk::Atk(std::string_view level, std::string_view price, std::string_view atk) : AtrRecord(level, price), atk(atk) {
    updateAdaugmenter();
}

void Atk::LevelUp() {
    // From level 1, price goes 50000 to 57500, attack 30000 to 31350.
    nextLevel(1.15f);
    atk = atk * 1.045f;
    updateAdaugmenter();
}

RecordField::Writer Atk::appendTo(std::string& out) const { return writeLevel(out).big(atk); }

void Atk::updateAdaugmenter() { adaugmenter = atk * 0.045f; }
