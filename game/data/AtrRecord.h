#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BigInt.h"
#include "game/data/RecordField.h"

// What the player's four attribute records share: the level, the price of the
// next one, and a stored group of level, price and then the record's own value.
// `Record` writes that group with `appendTo`, starting from `writeLevel`.
template <class Record>
class AtrRecord {
public:
    // level, price and the record's value: the fields its constructor reads.
    std::vector<std::string> fields() const {
        return RecordField::fieldsOf([this](std::string& out) { static_cast<const Record&>(*this).appendTo(out); });
    }

    int level = 1;
    BigInt price;  // coins for the next level

protected:
    explicit AtrRecord(std::int64_t firstPrice) : price(firstPrice) {}
    AtrRecord(std::string_view level, std::string_view price) : level(RecordField::toInt(level)), price(price) {}

    // One level up, the next price `factor` times this one.
    template <class Factor>
    void nextLevel(Factor factor) {
        level = RecordField::countUp(level);
        price = price * factor;
    }
    // The group's level and price; the writer returned takes the value.
    RecordField::Writer writeLevel(std::string& out) const {
        return RecordField::Writer(out).integer(level).big(price);
    }
};
