#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BigInt.h"
#include "game/data/RecordField.h"

// Scaling of the normal opponents of the current stage.
class InfoEnemy {
public:
    static constexpr float Atk_ADD = 1.0215f;  // attack growth per boss level

    InfoEnemy();  // a new player's opponents
    InfoEnemy(std::string_view count, std::string_view HP_A, std::string_view HP_B, std::string_view Coin,
              std::string_view ATK);
    virtual ~InfoEnemy() = default;
    InfoEnemy(const InfoEnemy&) = default;
    InfoEnemy& operator=(const InfoEnemy&) = default;
    InfoEnemy(InfoEnemy&&) = default;
    InfoEnemy& operator=(InfoEnemy&&) = default;

    // One normal kill while the stage's boss is not yet due: later opponents
    // drop more coins.
    virtual void LevelUp();
    // One boss beaten: stronger opponents for the next stage.
    void LevelUp_boss();
    // Count, _HP_A, _HP_B, Coin, ATK: the fields the constructor reads.
    std::vector<std::string> fields() const;
    // The same fields written as one group of a record into OUT; the writer
    // returned adds more to that group.
    RecordField::Writer appendTo(std::string& out) const;

    BigInt HP;        // hit points of each new opponent; always _HP_B
    BigInt ATK;       // damage of each slap
    BigInt Coin;      // coins a killed opponent drops
    BigInt _HP_B;     // running hit-point total
    BigInt _HP_A;     // hit-point step of each boss level
    int Count = 0;    // kills that raised Coin
    // Boss levels since this record was built; not stored, so the step's
    // growth starts over after every load.
    int Count_boss = 0;
};
