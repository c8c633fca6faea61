#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/AtrRecord.h"
#include "game/data/BigInt.h"
#include "game/data/RecordField.h"

// The player's hit-point attribute.
class Hp : public AtrRecord<Hp> {
public:
    static constexpr std::int64_t _price = 100000;  // price of level 2
    static constexpr std::int64_t _hp = 150000;     // hit points at level 1

    Hp();  // level 1
    Hp(std::string_view level, std::string_view price, std::string_view hp);

    // The caller has paid `price` already.
    void LevelUp();
    // Writes the fields as one group of a record into OUT; the writer returned adds
    // more to that group.
    RecordField::Writer appendTo(std::string& out) const;

    BigInt hp;           // maximum hit points
    BigInt adaugmenter;  // what the next level adds, shown on the button

private:
    void updateAdaugmenter();
};
