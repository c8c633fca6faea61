/*
 * Holds the attack level with its price and value, both grown by fixed-point factors: the first
 * LevelUp turns 50000 into 57500 and 30000 into 31350.
 */
#include "game/data/Atk.h"

#include "game/data/RecordField.h"

Atk::Atk() : price(_price), atk(_atk) { updateAdaugmenter(); }

Atk::Atk(std::string_view level, std::string_view price, std::string_view atk)
    : level(RecordField::toInt(level)), price(price), atk(atk) {
    updateAdaugmenter();
}

void Atk::LevelUp() {
    level = RecordField::countUp(level);
    price = price * 1.15f;
    atk = atk * 1.045f;
    updateAdaugmenter();
}

std::vector<std::string> Atk::fields() const {
    return RecordField::fieldsOf([this](std::string& out) { appendTo(out); });
}

RecordField::Writer Atk::appendTo(std::string& out) const {
    return RecordField::Writer(out).integer(level).big(price).big(atk);
}

// Derived from atk, so it must follow each change; 30000 gives 1350.
void Atk::updateAdaugmenter() { adaugmenter = atk * 0.045f; }
