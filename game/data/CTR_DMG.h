#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BigInt.h"
#include "game/data/RecordField.h"

// The player's critical-damage attribute.
class CTR_DMG {
public:
    static constexpr std::int64_t _price = 100000;  // price of level 2
    static constexpr float __CtrDmg = 1.5f;         // multiplier at level 1

    CTR_DMG();  // level 1
    CTR_DMG(std::string_view level, std::string_view price, std::string_view _CtrDmg);

    // The caller has paid `price` already. The multiplier follows from the
    // level alone, so a stored one that does not match its level is replaced.
    void LevelUp();
    // level, price, _CtrDmg: the fields the constructor reads.
    std::vector<std::string> fields() const;
    // The same fields written as one group of a record into OUT; the writer
    // returned adds more to that group.
    RecordField::Writer appendTo(std::string& out) const;

    int level = 1;
    BigInt price;                     // coins for the next level
    float _CtrDmg = __CtrDmg;         // damage multiplier of a critical hit
    float adaugmenter = perLevel_;    // multiplier added per level

private:
    static constexpr float perLevel_ = 0.0125f;
};
