#pragma once
#include <string>

// Where a player stands after some minutes of play: one line of the
// simulator's table. Amounts are whole coins (what the HUD shows, before its
// rounding) as plain decimal text, since they outgrow every machine number.
struct ProgressRow {
    int minute = 0;
    int bossLevel = 0;
    int level = 0;
    std::string coins;
    int diamonds = 0;
    int rebirths = 0;
    int hpLevel = 0;
    int atkLevel = 0;
    int ctrLevel = 0;
    int ctrDmgLevel = 0;
    std::string playerAttack;
    std::string enemyHp;  // the full HP of the opponent in the ring; empty between opponents

    // What the running game's player has now.
    static ProgressRow read(int minute);
    // Base-ten logarithm of a plain decimal amount; 0 for amounts below 1.
    static double log10(const std::string& amount);
};
