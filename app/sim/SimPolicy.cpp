/*
 * Holds the fixed table of simulated players and turns names from the command line into copies of
 * its rows. list() cuts the text at its commas and looks each piece up with named(); a failed
 * lookup quotes known() in its message.
 */
#include "app/sim/SimPolicy.h"

#include <algorithm>
#include <array>

namespace {

using eng::platform::AdPolicy;
using H = SimPolicy::Habit;

// known() lists the names in this order.
const std::array<SimPolicy, 4> kPolicies{{
    {"idle", H::Claim | H::Fight, AdPolicy::Skip},
    {"tapper", H::Tap | H::Claim | H::Fight, AdPolicy::Skip},
    {"greedy", H::Tap | H::Buy | H::Ads | H::Claim | H::Fight, AdPolicy::Watch},
    // Sees no advertisement at all, not even the ones the game shows unasked.
    {"noads", H::Tap | H::Buy | H::Claim | H::Fight, AdPolicy::NoFill},
}};

}  // namespace

// The match is exact, case included.
std::optional<SimPolicy> SimPolicy::named(std::string_view name) {
    for (const SimPolicy& p : kPolicies)
        if (p.name == name) return p;
    return std::nullopt;
}

std::string SimPolicy::known() {
    std::string all;
    for (const SimPolicy& p : kPolicies) all += (all.empty() ? "" : ", ") + p.name;
    return all;
}

// "idle,greedy" gives two policies in that order. Blanks are not trimmed, so "idle, greedy" fails
// on " greedy". An empty text or a trailing comma yields an empty name, which is unknown too, so a
// returned list has at least one entry.
std::optional<std::vector<SimPolicy>> SimPolicy::list(std::string_view names, std::string& why) {
    std::vector<SimPolicy> out;
    size_t start = 0;
    while (true) {
        size_t comma = names.find(',', start);
        std::string_view one = names.substr(start, comma == std::string_view::npos ? names.npos : comma - start);
        auto p = named(one);
        if (!p) {
            why = "unknown policy \"" + std::string(one) + "\" (known: " + known() + ")";
            return std::nullopt;
        }
        if (std::any_of(out.begin(), out.end(), [&](const SimPolicy& q) { return q.name == p->name; })) {
            why = "policy " + p->name + " is named twice";
            return std::nullopt;
        }
        out.push_back(*p);
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}
