/*
 * Turns floats into text and text into floats with printf- and strtod-style calls alone. The
 * shortest-text writers first sort out NaN, infinities and zero, since the digit search needs a
 * finite non-zero value; then shortest() finds the digits, and the fixed or scientific form lays
 * them out. Reading finds the number's end by its own grammar and hands just that piece to strtof
 * or strtod. No state is kept between calls.
 */
#include "engine/compat/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace eng::compat {
namespace {

// The shortest decimal digits of a finite, non-zero |v| that read back as v,
// and the power of ten of the first one (v = 0.d1d2d3... * 10^(exponent + 1)).
struct Shortest {
    std::string digits;
    int exponent = 0;
};

Shortest shortest(float v) {
    char buf[48];
    // Tries one significant digit, then two, and stops at the first text that strtof reads back as
    // v. Precision counts digits after the point, so 8 means nine digits, enough to tell any two
    // floats apart. 0.1f stops at once with "1e-01".
    for (int precision = 0; precision < 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v || precision == 8) break;
    }
    Shortest s;
    const char* p = buf;
    if (*p == '-') ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') s.digits += *p;
    s.exponent = std::atoi(p + 1);
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    return s;
}

std::string special(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    return std::signbit(v) ? "-0" : "0";
}

// Fixed notation of the shortest digits. Where the digits end left of the
// point, the exact integer is as short and closer, so that is the text.
std::string fixed(float v, const Shortest& s) {
    // With digits 15, an exponent of 1 or more leaves no fraction: 1500 takes the integer path,
    // while 1.5 (exponent 0) is split after its first digit. The largest float has 39 integer
    // digits, so 64 bytes hold it.
    if (s.exponent >= static_cast<int>(s.digits.size()) - 1) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
        return buf;
    }
    std::string out = std::signbit(v) ? "-" : "";
    if (s.exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-s.exponent - 1), '0');
        out += s.digits;
    } else {
        out += s.digits.substr(0, static_cast<size_t>(s.exponent) + 1);
        out += '.';
        out += s.digits.substr(static_cast<size_t>(s.exponent) + 1);
    }
    return out;
}

std::string scientific(float v, const Shortest& s) {
    std::string out = std::signbit(v) ? "-" : "";
    out += s.digits[0];
    if (s.digits.size() > 1) out += '.' + s.digits.substr(1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "e%c%02d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
    return out + buf;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last) return false;
        char c = *p >= 'A' && *p <= 'Z' ? static_cast<char>(*p - 'A' + 'a') : *p;
        if (c != *word) return false;
    }
    return true;
}

// The end of the longest prefix that std::from_chars reads as a number, or
// `first` when there is none.
const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word goes first, or "infinity" would match as "inf" and leave "inity" unread.
    if (startsNoCase(p, last, "infinity")) return p + 8;
    if (startsNoCase(p, last, "inf")) return p + 3;
    if (startsNoCase(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (isDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z'))) ++q;
            if (q != last && *q == ')') return q + 1;
        }
        return p;
    }
    bool digits = false;
    while (p != last && isDigit(*p)) ++p, digits = true;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, digits = true;
    }
    if (!digits) return first;
    // The exponent counts only when a digit follows: "2e+" ends after the 2, "2e+5" is taken
    // whole.
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& out) {
    const char* end = numberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // strtof needs a terminated string, which the caller's range need not be. The cut also keeps
    // "0x10" to its leading 0, since numberEnd stops at the x.
    const std::string text(first, end);
    // The C functions set errno on failure but never clear it, so an old ERANGE would be taken for
    // this call's.
    errno = 0;
    T value;
    if constexpr (sizeof(T) == sizeof(float))
        value = std::strtof(text.c_str(), nullptr);
    else
        value = std::strtod(text.c_str(), nullptr);
    // strtof reports tiny results too; only what cannot be held is out of range.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return {end, std::errc::result_out_of_range};
    out = value;
    return {end, std::errc{}};
}

}  // namespace

std::string floatText(float v) {
    if (!std::isfinite(v) || v == 0) return special(v);
    Shortest s = shortest(v);
    std::string f = fixed(v, s), e = scientific(v, s);
    // A tie goes to fixed notation: 10000 and 1e+04 are both five characters, so the first is
    // used, while 100000 loses to 1e+05.
    return f.size() <= e.size() ? f : e;
}

std::string floatFixedText(float v) {
    if (!std::isfinite(v) || v == 0) return special(v);
    return fixed(v, shortest(v));
}

std::string floatGeneralText(float v, int precision) {
    if (!std::isfinite(v)) return special(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
    return buf;
}

std::from_chars_result parseFloat(const char* first, const char* last, float& out) { return parse(first, last, out); }

std::from_chars_result parseFloat(const char* first, const char* last, double& out) {
    return parse(first, last, out);
}

}  // namespace eng::compat
