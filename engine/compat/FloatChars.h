#pragma once
#include <charconv>
#include <string>

// Floating-point text in one form for every toolchain. The browser toolchain's
// C++ library has no floating-point to_chars/from_chars, and the texts of the
// number display and the saved records must be the same bytes in every build,
// so both builds use these. Each gives what the std::to_chars or
// std::from_chars call named beside it gives.
namespace eng::compat {

// std::to_chars(first, last, v): the shortest text that reads back as v.
std::string floatText(float v);
// std::to_chars(first, last, v, std::chars_format::fixed).
std::string floatFixedText(float v);
// std::to_chars(first, last, v, std::chars_format::general, precision).
std::string floatGeneralText(float v, int precision);

// std::from_chars(first, last, out) for float and double: no leading space or
// plus, no hex; out is left alone on failure.
std::from_chars_result parseFloat(const char* first, const char* last, float& out);
std::from_chars_result parseFloat(const char* first, const char* last, double& out);

}  // namespace eng::compat
