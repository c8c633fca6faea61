#include "game/data/NumberText.h"

#include "game/data/BigInt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Past this a whole number no longer fits the narrow boxes; the unit form takes over.
constexpr double kWholeBelow = 100000;
constexpr int kDigits = 5;
constexpr int kDecimals = 2;
constexpr int kWholeRateBits = 16;  // 100 × 2^16 = 6553600, the last whole rate below ten million

// The coin display's form (four significant characters and a unit) of `v` units.
std::string unitForm(double v) {
    if (v < 0) return "-" + unitForm(-v);
    // Through its digits: a large figure's thousandths do not fit 64 bits.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", v * 1000);
    return BigInt(std::string_view(digits)).ToString();
}

std::string trimmed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s(text);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

std::string NumberText::percent(float rate) { return percentFigure(rate) + "%"; }

std::string NumberText::percentFigure(float rate) {
    const double v = static_cast<double>(rate) * 100;
    if (!std::isfinite(v)) return "0";
    if (std::fabs(v) >= kWholeBelow) return unitForm(v);
    int whole = 1;
    for (double a = std::fabs(v); a >= 10; a /= 10) ++whole;
    const int decimals = std::max(0, std::min(kDecimals, kDigits - whole));
    return trimmed(v, decimals);
}

std::string NumberText::rebirthRate(int rebirthCount) {
    if (rebirthCount < 0) rebirthCount = 0;
    if (rebirthCount <= kWholeRateBits) return std::to_string(100LL << rebirthCount) + "%";
    const double power = static_cast<double>(rebirthCount) * std::log10(2.0) + 2;
    long long exponent = static_cast<long long>(std::floor(power));
    double mantissa = std::round(std::pow(10.0, power - static_cast<double>(exponent)) * 1000) / 1000;
    if (mantissa >= 10) {
        mantissa /= 10;
        ++exponent;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.3fe+%02lld%%", mantissa, exponent);
    return text;
}

std::string NumberText::count(int n) {
    if (std::fabs(static_cast<double>(n)) < kWholeBelow) return std::to_string(n);
    return unitForm(n);
}
