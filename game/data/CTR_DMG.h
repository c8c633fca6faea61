#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/AtrRecord.h"
#include "game/data/RecordField.h"

// The player's critical-damage attribute.
class CTR_DMG : public AtrRecord<CTR_DMG> {
public:
    static constexpr std::int64_t _price = 100000;  // price of level 2
    static constexpr float __CtrDmg = 1.5f;         // multiplier at level 1

    CTR_DMG();  // level 1
    CTR_DMG(std::string_view level, std::string_view price, std::string_view _CtrDmg);

    // The caller has paid `price` already. The multiplier follows from the
    // level alone, so a stored one that does not match its level is replaced.
    void LevelUp();
    // Writes the fields as one group of a record into OUT; the writer returned adds
    // more to that group.
    RecordField::Writer appendTo(std::string& out) const;

    float _CtrDmg = __CtrDmg;         // damage multiplier of a critical hit
    float adaugmenter = perLevel_;    // multiplier added per level

private:
    static constexpr float perLevel_ = 0.0125f;
};
