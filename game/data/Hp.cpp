/*
 * Grows the hit points and their price by fixed factors and refreshes the gain shown for the next
 * level after each change.
 */
#include "game/data/Hp.h"

#include "game/data/RecordField.h"

Hp::Hp() : price(_price), hp(_hp) { updateAdaugmenter(); }

Hp::Hp(std::string_view level, std::string_view price, std::string_view hp)
    : level(RecordField::toInt(level)), price(price), hp(hp) {
    updateAdaugmenter();
}

void Hp::LevelUp() {
    level = RecordField::countUp(level);
    price = price * 1.4f;
    // Compounds on the stored value: 150000 becomes about 159000. The 0.06 in updateAdaugmenter
    // has to match this factor.
    hp = hp * 1.06f;
    updateAdaugmenter();
}

std::vector<std::string> Hp::fields() const {
    return RecordField::fieldsOf([this](std::string& out) { appendTo(out); });
}

RecordField::Writer Hp::appendTo(std::string& out) const {
    return RecordField::Writer(out).integer(level).big(price).big(hp);
}

void Hp::updateAdaugmenter() { adaugmenter = hp * 0.06f; }
