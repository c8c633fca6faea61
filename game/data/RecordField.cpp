#include "game/data/RecordField.h"

#include <charconv>
#include <stdexcept>

namespace {

std::string_view trimmed(std::string_view s) {
    constexpr std::string_view space = " \t\n\v\f\r";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// from_chars takes a minus but not a plus.
std::string_view withoutPlus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

template <class T>
std::from_chars_result parse(std::string_view s, T& out) {
    s = withoutPlus(trimmed(s));
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    if (r.ec == std::errc{} && r.ptr != s.data() + s.size()) r.ec = std::errc::invalid_argument;
    return r;
}

template <class T>
T parseOrThrow(std::string_view s, const char* what) {
    T out{};
    auto r = parse(s, out);
    if (r.ec == std::errc::result_out_of_range) throw std::out_of_range(std::string(what) + " out of range: " + std::string(s));
    if (r.ec != std::errc{}) throw std::invalid_argument(std::string("not ") + what + ": " + std::string(s));
    return out;
}

}  // namespace

int RecordField::toInt(std::string_view s) { return parseOrThrow<int>(s, "an int"); }

float RecordField::toFloat(std::string_view s) { return parseOrThrow<float>(s, "a float"); }

std::optional<float> RecordField::tryFloat(std::string_view s) {
    float out{};
    if (parse(s, out).ec != std::errc{}) return std::nullopt;
    return out;
}

std::string RecordField::fromFloat(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}
