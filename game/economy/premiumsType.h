#pragma once
#include <array>
#include <string_view>

// The bonus kinds, stored and passed as plain integers.
enum class premiumsType { doubleSpeed = 0, doubleRevnue = 1, doubleATK = 2, coin = 3, Diamond = 4 };

inline constexpr int kPremiumsTypeCount = 5;

// The kind's name ("doubleATK"); empty for a value that is no kind.
constexpr std::string_view premiumsTypeName(int type) {
    constexpr std::array<std::string_view, kPremiumsTypeCount> names{"doubleSpeed", "doubleRevnue", "doubleATK",
                                                                     "coin", "Diamond"};
    return type >= 0 && type < kPremiumsTypeCount ? names[static_cast<size_t>(type)] : std::string_view();
}
