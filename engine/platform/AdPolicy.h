#pragma once
#include <optional>
#include <string_view>

namespace eng::platform {

// How the advertising stand-in behaves; `--ads POLICY` on the command line.
enum class AdPolicy {
    Always,  // every load fills after a short delay; a shown ad waits for the player
    Never,   // no load ever fills
    Flaky,   // some loads fail, picked by a generator seeded from the engine's seed
    Watch,   // fills; a shown ad is sat through to its end (the close button does nothing)
    Skip,    // fills; a shown ad is closed early, as soon as it is on screen
    NoFill,  // as Never; what was loaded is dropped
    Fail,    // fills; showing fails
};

std::optional<AdPolicy> parseAdPolicy(std::string_view name);
std::string_view adPolicyName(AdPolicy policy);

}  // namespace eng::platform
