#pragma once
#include <string>

class BigInt;

// Where a player stands after some minutes of play: one line of the
// simulator's table. Amounts are whole coins (what the HUD shows, before its
// rounding) as decimal text, since they outgrow every machine number: plain
// digits up to 15 of them, past that the first 15 as a mantissa and the power
// of ten ("1.23456789012345e20" is 123456789012345 followed by six digits),
// so that a row costs the same however long a game has grown its numbers.
struct ProgressRow {
    static constexpr int kPlainDigits = 15;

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
    // An amount in thousandths as whole units, written as above.
    static std::string amount(const BigInt& thousandths);
    // Base-ten logarithm of an amount as written here; 0 for amounts below 1.
    static double log10(const std::string& amount);
    // Digits of the whole amount, and the ones written (no sign, no point).
    static long digitCount(const std::string& amount);
    static std::string leadingDigits(const std::string& amount);
};
