/*
 * Translates between policy names and AdPolicy values by scanning one shared table, so both
 * directions agree on the spelling.
 */
#include "engine/platform/AdPolicy.h"

#include <array>
#include <utility>

namespace eng::platform {
namespace {

constexpr std::array<std::pair<std::string_view, AdPolicy>, 7> kNames{{
    {"always", AdPolicy::Always},
    {"never", AdPolicy::Never},
    {"flaky", AdPolicy::Flaky},
    {"watch", AdPolicy::Watch},
    {"skip", AdPolicy::Skip},
    {"nofill", AdPolicy::NoFill},
    {"fail", AdPolicy::Fail},
}};

}  // namespace

// The match is exact and case-sensitive: "flaky" gives AdPolicy::Flaky, while "Flaky" or an empty
// name gives nullopt.
std::optional<AdPolicy> parseAdPolicy(std::string_view name) {
    for (auto& [text, policy] : kNames)
        if (text == name) return policy;
    return std::nullopt;
}

std::string_view adPolicyName(AdPolicy policy) {
    for (auto& [text, p] : kNames)
        if (p == policy) return text;
    // Reached only for a value with no row in kNames, so a new policy needs a row there as well.
    return {};
}

}  // namespace eng::platform
