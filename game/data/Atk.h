#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/AtrRecord.h"
#include "game/data/BigInt.h"
#include "game/data/RecordField.h"

// The player's base attack attribute.
class Atk : public AtrRecord<Atk> {
public:
    static constexpr std::int64_t _price = 50000;  // price of level 2
    static constexpr std::int64_t _atk = 30000;    // attack at level 1

    Atk();  // level 1
    Atk(std::string_view level, std::string_view price, std::string_view atk);

    // The caller has paid `price` already.
    void LevelUp();
    // Writes the fields as one group of a record into OUT; the writer returned adds
    // more to that group.
    RecordField::Writer appendTo(std::string& out) const;

    BigInt atk;          // base attack
    BigInt adaugmenter;  // what the next level adds, shown on the button

private:
    void updateAdaugmenter();
};
