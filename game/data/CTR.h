#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/AtrRecord.h"
#include "game/data/RecordField.h"

// The player's critical-chance attribute.
class CTR : public AtrRecord<CTR> {
public:
    static constexpr std::int64_t _price = 75000;  // price of level 2
    static constexpr float __ctr = 0.01f;          // chance at level 1

    CTR();  // level 1
    CTR(std::string_view level, std::string_view price, std::string_view _ctr);

    // The caller has paid `price` already. The chance follows from the level
    // alone, so a stored chance that does not match its level is replaced.
    void LevelUp();
    // Writes the fields as one group of a record into OUT; the writer returned adds
    // more to that group.
    RecordField::Writer appendTo(std::string& out) const;

    float _ctr = __ctr;               // chance of a critical hit, 0.01 = 1 %
    float adaugmenter = perLevel_;    // chance added per level

private:
    static constexpr float perLevel_ = 0.0025f;
};
