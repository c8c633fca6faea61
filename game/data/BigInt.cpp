#include "game/data/BigInt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "game/data/RecordField.h"
#include "engine/compat/FloatChars.h"

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Checked by hand: GMP itself would read "010" as octal and skip blanks
// between digits.
mpz_class parseInteger(std::string_view s) {
    size_t first = 0;
    size_t last = s.size();
    while (first < last && isSpace(s[first])) ++first;
    while (last > first && isSpace(s[last - 1])) --last;
    bool negative = false;
    if (first < last && (s[first] == '+' || s[first] == '-')) {
        negative = s[first] == '-';
        ++first;
    }
    if (first == last) throw std::invalid_argument("not an integer: \"" + std::string(s) + "\"");
    for (size_t i = first; i < last; ++i) {
        if (s[i] < '0' || s[i] > '9') throw std::invalid_argument("not an integer: \"" + std::string(s) + "\"");
    }
    mpz_class num(std::string(s.substr(first, last - first)), 10);
    if (negative) num = -num;
    return num;
}

// Value below one display unit: "0.5", "0.03", "0.123".
std::string belowOneUnit(const mpz_class& num, int validDigit) {
    float value = static_cast<float>(num.get_si()) / 1000.0f;
    std::string text = eng::compat::floatFixedText(value);
    if (text.size() > static_cast<size_t>(validDigit)) text.resize(validDigit + 1);
    return text;
}

// The prefix of `s` with `count` characters as a float, or nothing when the
// text is too short or the prefix is not a number.
std::optional<float> prefixValue(const std::string& s, long count) {
    if (count < 0 || static_cast<size_t>(count) > s.size()) return std::nullopt;
    return RecordField::tryFloat(std::string_view(s).substr(0, count));
}

}  // namespace

BigInt::BigInt(std::string_view s) : num_(parseInteger(s)), str_(s) {}

BigInt::BigInt(const mpz_class& num) : num_(num) {}

BigInt::BigInt(std::int64_t num) : num_(static_cast<long>(num)) {}

const std::string& BigInt::Str() const {
    if (str_.empty()) str_ = num_.get_str();
    return str_;
}

std::string BigInt::ToString() const {
    if (num_ == 0) return "0";
    // The digits go straight into a buffer on the stack: get_str() allocates one and copies it.
    char stack[128];
    std::unique_ptr<char[]> heap;
    const size_t room = mpz_sizeinbase(num_.get_mpz_t(), 10) + 2;  // sign and terminator
    char* s = stack;
    if (room > sizeof stack) {
        heap = std::make_unique<char[]>(room);
        s = heap.get();
    }
    mpz_get_str(s, 10, num_.get_mpz_t());
    const long length = static_cast<long>(std::strlen(s));
    long a = length / 3;
    if (length > 2 && length % 3 == 0) --a;
    if (a == 0) return belowOneUnit(num_, validDigit);
    if (a >= static_cast<long>(unit.size())) return "Max";
    const long headLength = length - 3 * a;
    std::string text(s, static_cast<size_t>(headLength));
    text += '.';
    text.append(s + headLength, static_cast<size_t>(std::min<long>(length, validDigit) - headLength));
    text += unit[a];
    return text;
}

BigInt BigInt::TimesPowerOfTwo(unsigned long exponent) const {
    mpz_class product;
    mpz_mul_2exp(product.get_mpz_t(), num_.get_mpz_t(), exponent);
    return BigInt(product);
}

BigInt BigInt::Multiple(std::span<const int> arr) const {
    if (arr.empty()) return *this;
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    mpz_class value = num_;
    std::int64_t acc = 1;
    for (int e : arr) {
        // Compared by magnitude so that negative elements cannot wrap the
        // accumulator, and a zero accumulator is never a divisor.
        std::int64_t magnitude = std::abs(static_cast<std::int64_t>(e));
        if (acc != 0 && largest / std::abs(acc) < magnitude) {
            value *= static_cast<long>(acc);
            acc = e;
        } else {
            acc *= e;
        }
    }
    value *= static_cast<long>(acc);
    return BigInt(value);
}

BigInt operator*(const BigInt& a, int c) { return BigInt(mpz_class(a.num_ * static_cast<long>(c))); }

BigInt operator*(const BigInt& a, std::int64_t c) { return BigInt(mpz_class(a.num_ * static_cast<long>(c))); }

BigInt operator*(const BigInt& a, float c) {
    // The product stays in single precision; nearbyint rounds halves to even
    // (1.0215 x 1000 is exactly 1021.5 and becomes 1022).
    const float thousandths = c * 1000.0f;
    if (!std::isfinite(thousandths)) throw std::domain_error("BigInt: factor is not finite");
    // Exact for any size, so a factor past the 64-bit range cannot wrap.
    const mpz_class m(std::nearbyint(static_cast<double>(thousandths)));
    mpz_class product = a.num_ * m;
    mpz_tdiv_q_ui(product.get_mpz_t(), product.get_mpz_t(), 1000);
    return BigInt(product);
}

BigInt operator/(const BigInt& a, int c) {
    if (c == 0) throw std::domain_error("BigInt: division by zero");
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), a.num_.get_mpz_t(), mpz_class(c).get_mpz_t());
    return BigInt(q);
}

float operator/(const BigInt& b, const BigInt& c) {
    if (c.num_ == 0) return std::numeric_limits<float>::infinity();
    if (b == c) return 1.0f;
    if (b > c) {
        float r = c / b;
        return r == 0.0f ? std::numeric_limits<float>::max() : 1.0f / r;
    }
    const std::string& bs = b.Str();
    const std::string& cs = c.Str();
    const long apart = static_cast<long>(cs.size()) - static_cast<long>(bs.size());
    if (apart > BigInt::devideBit) return 0.0f;
    // A sign takes one more character so that the digits compared stay three.
    auto x = prefixValue(bs, BigInt::valueBit + (b.num_ < 0 ? 1 : 0));
    auto y = prefixValue(cs, BigInt::valueBit + apart + (c.num_ < 0 ? 1 : 0));
    if (!x || !y) return 0.0f;
    return *x / *y;
}

std::ostream& operator<<(std::ostream& os, const BigInt& v) { return os << v.SaveStr(); }

void BigInt::AppendSaveStr(std::string& out) const {
    const size_t at = out.size();
    // Room for every digit, a sign and the terminator GMP writes.
    out.resize(at + mpz_sizeinbase(num_.get_mpz_t(), 10) + 2);
    mpz_get_str(out.data() + at, 10, num_.get_mpz_t());
    out.resize(at + std::char_traits<char>::length(out.data() + at));
}
