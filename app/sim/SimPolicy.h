#pragma once
#include "engine/platform/AdPolicy.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a simulated player does. A policy is a set of habits; each row of the
// bot's button table names the habit that presses it.
struct SimPolicy {
    enum Habit : unsigned {
        Tap = 1,     // taps the duel about six times a second
        Buy = 2,     // buys upgrades, fans and skins
        Ads = 4,     // takes the advertised reward where one is offered
        Claim = 8,   // takes the plain reward, gives up a lost fight
        Fight = 16,  // goes back into the boss fight
    };

    std::string name;
    unsigned habits = 0;
    // How the advertising stand-in answers this player: one who takes advertised
    // rewards sits every advertisement out, the others close what is shown at once.
    eng::platform::AdPolicy ads = eng::platform::AdPolicy::Skip;

    bool has(Habit h) const { return (habits & h) != 0; }

    // idle, tapper, greedy or noads.
    static std::optional<SimPolicy> named(std::string_view name);
    // A comma-separated list of names, each once; nothing (with `why`) on a bad one.
    static std::optional<std::vector<SimPolicy>> list(std::string_view names, std::string& why);
    // The names a list may hold, comma-separated.
    static std::string known();
};
