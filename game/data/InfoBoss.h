#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/BigInt.h"
#include "game/data/RecordField.h"

// The boss of the current stage.
class InfoBoss {
public:
    InfoBoss();  // the boss a new player meets (hit points already halved)
    // `fromDefault` is true when the fields are the default record's (a new
    // player or a rebirth): only then is the boss's HP halved. A stored
    // record's HP was halved when it was first built and loads as saved.
    InfoBoss(std::string_view count, std::string_view HP0, std::string_view HP1, std::string_view HP,
             std::string_view Coin, std::string_view ATK, bool fromDefault);

    // One boss beaten: the next stage's boss.
    void LevelUp();
    // Count, HP0, HP1, HP, Coin, ATK: the fields the constructor reads
    // (firstEnter is the caller's).
    std::vector<std::string> fields() const;
    // The same fields written as one group of a record into OUT; the writer
    // returned adds more to that group.
    RecordField::Writer appendTo(std::string& out) const;

    BigInt HP;    // hit points when spawned
    BigInt ATK;   // damage of each slap
    BigInt Coin;  // base coin reward
    BigInt HP0;   // older of the two previous hit-point values
    BigInt HP1;   // newer of the two
    int Count = 0;  // boss level-ups since the start or the last rebirth
    bool firstEnter = true;  // this boss has not been entered yet
};
