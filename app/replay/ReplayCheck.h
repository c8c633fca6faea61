#pragma once
#include <cstdint>
#include <string>

// What a recording notes every few seconds and a replay must find again: the
// player record (as a hash of the text the game would save), the coins, and
// the opponent's HP and state, how far into it included. Any difference means
// the replay has left the recorded game.
struct ReplayCheck {
    int64_t frame = 0;
    uint64_t playerHash = 0;
    std::string coins = "-";       // decimal; "-" before the player record is loaded
    std::string enemyHp = "-";     // decimal; "-" without an opponent
    std::string enemyState = "-";  // the state's name @ its animation's normalised time; "-" without an opponent

    // The running game's values after frame `frame` (reusing the texts' room).
    static void take(ReplayCheck& into, int64_t frame);
    // Empty when alike; otherwise what differs, as "coins 120 recorded, 95 replayed".
    static std::string difference(const ReplayCheck& recorded, const ReplayCheck& replayed);

    // FNV-1a, 64 bits: small and the same on every build.
    static uint64_t hash(const std::string& text);
    // `h` as 16 hex digits.
    static void appendHash(std::string& out, uint64_t h);
};
