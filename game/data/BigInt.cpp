#include "game/data/BigInt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/data/LimbPool.h"
#include "game/data/RecordField.h"
#include "engine/compat/FloatChars.h"

namespace {

// Before every other static of the program (the BigInt constants among them):
// GMP's blocks must all come from the functions that free them.
struct PoolFirst {
    PoolFirst() { LimbPool::install(); }
};
[[gnu::init_priority(101)]] const PoolFirst poolFirst;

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

// Three-digit groups a text of `length` characters is cut by for its suffix.
long suffixGroups(long length) {
    long a = length / 3;
    if (length > 2 && length % 3 == 0) --a;
    return a;
}

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

int decimalDigits(std::uint64_t v) {
    int d = 1;
    while (d < static_cast<int>(kPowersOfTen.size()) && v >= kPowersOfTen[d]) ++d;
    return d;
}

// The magnitude as a 64-bit number, when it fits.
bool magnitude64(mpz_srcptr n, std::uint64_t& out) {
    const size_t limbs = mpz_size(n);
    if (limbs * GMP_NUMB_BITS > 64) return false;
    std::uint64_t v = 0;
    for (size_t i = limbs; i-- > 0;) {
        if constexpr (GMP_NUMB_BITS < 64) v <<= GMP_NUMB_BITS;
        v |= static_cast<std::uint64_t>(mpz_getlimbn(n, static_cast<mp_size_t>(i)));
    }
    out = v;
    return true;
}

// Past the longest text ToString shows every value reads "Max", so a table to
// a little beyond covers every display text.
constexpr long kTabledPowers = 3 * static_cast<long>(BigInt::unit.size()) + 8;

// 10 to the power `e`: tabled up to kTabledPowers; past it the last few asked
// for are kept, since a long game's huge amounts keep their length for a long time.
const mpz_class& powerOfTen(long e) {
    static const std::vector<mpz_class> table = [] {
        std::vector<mpz_class> t(kTabledPowers);
        t[0] = 1;
        for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    if (e < kTabledPowers) return table[static_cast<size_t>(e)];
    struct Kept {
        long exponent = -1;
        mpz_class value;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local size_t next = 0;
    for (const Kept& k : kept)
        if (k.exponent == e) return k.value;
    Kept& k = kept[next];
    next = (next + 1) % kept.size();
    mpz_ui_pow_ui(k.value.get_mpz_t(), 10, static_cast<unsigned long>(e));
    k.exponent = e;
    return k.value;
}

// Room for a quotient of a few limbs made once, so that leading digits cost no allocation.
struct Quotient {
    mpz_t q;
    Quotient() { mpz_init2(q, 4 * GMP_NUMB_BITS); }
    ~Quotient() { mpz_clear(q); }
    Quotient(const Quotient&) = delete;
    Quotient& operator=(const Quotient&) = delete;
};

// The digits a ratio reads from each side: its prefix, its sign and how far apart the two may be.
constexpr int kRatioDigits = BigInt::valueBit + BigInt::devideBit + 1;

// The start of a value's decimal text and the whole text's length: the text it
// was made from when there is one, else a sign and the leading digits.
class TextStart {
public:
    TextStart(const BigInt& v, const std::string& given) {
        if (!given.empty()) {
            given_ = &given;
            length_ = static_cast<long>(given.size());
            return;
        }
        const BigInt::Leading lead = v.Lead(kRatioDigits);
        char* at = own_.data();
        if (lead.negative) *at++ = '-';
        at = std::to_chars(at, own_.data() + own_.size(), lead.head).ptr;
        size_ = static_cast<size_t>(at - own_.data());
        length_ = lead.digits + (lead.negative ? 1 : 0);
    }
    long length() const { return length_; }
    // The first `count` characters as a float, or nothing when the text is too
    // short or they are not a number.
    std::optional<float> prefixValue(long count) const {
        if (count < 0 || count > length_) return std::nullopt;
        const std::string_view text = given_ ? std::string_view(*given_) : std::string_view(own_.data(), size_);
        return RecordField::tryFloat(text.substr(0, static_cast<size_t>(count)));
    }

private:
    const std::string* given_ = nullptr;
    std::array<char, kRatioDigits + 2> own_{};
    size_t size_ = 0;
    long length_ = 0;
};

}  // namespace

BigInt::BigInt(std::string_view s) : num_(parseInteger(s)), str_(s) {}

BigInt::BigInt(const mpz_class& num) : num_(num) {}

BigInt::BigInt(mpz_class&& num) : num_(std::move(num)) {}

BigInt::BigInt(std::int64_t num) : num_(static_cast<long>(num)) {}

const std::string& BigInt::Str() const {
    if (str_.empty()) str_ = num_.get_str();
    return str_;
}

BigInt::Leading BigInt::Lead(int count) const {
    count = std::clamp(count, 1, maxLeading);
    const mpz_srcptr n = num_.get_mpz_t();
    Leading r;
    r.negative = mpz_sgn(n) < 0;
    std::uint64_t whole = 0;
    if (magnitude64(n, whole)) {
        r.digits = decimalDigits(whole);
        r.headDigits = static_cast<int>(std::min<long>(r.digits, count));
        r.head = whole / kPowersOfTen[static_cast<size_t>(r.digits - r.headDigits)];
        return r;
    }
    // Twenty digits or more; sizeinbase gives the count or one more, and the
    // quotient tells which: count + 1 digits or count.
    const long estimate = static_cast<long>(mpz_sizeinbase(n, 10));
    thread_local Quotient scratch;
    mpz_tdiv_q(scratch.q, n, powerOfTen(estimate - 1 - count).get_mpz_t());
    std::uint64_t lead = 0;
    magnitude64(scratch.q, lead);
    const bool full = lead >= kPowersOfTen[static_cast<size_t>(count)];
    r.digits = full ? estimate : estimate - 1;
    r.head = full ? lead / 10 : lead;
    r.headDigits = count;
    return r;
}

std::string BigInt::ToString() const {
    const mpz_srcptr n = num_.get_mpz_t();
    if (mpz_sgn(n) == 0) return "0";
    const long sign = mpz_sgn(n) < 0 ? 1 : 0;
    const long suffixes = static_cast<long>(unit.size());
    // sizeinbase may count one digit too many: a value surely past the last suffix needs no digits.
    if (suffixGroups(static_cast<long>(mpz_sizeinbase(n, 10)) - 1 + sign) >= suffixes) return "Max";
    const Leading lead = Lead(validDigit);
    // The text's first characters: the sign and the leading digits.
    std::array<char, validDigit + 2> s{};
    char* end = s.data();
    if (sign) *end++ = '-';
    std::to_chars(end, s.data() + s.size(), lead.head);
    const long length = lead.digits + sign;
    const long a = suffixGroups(length);
    if (a == 0) return belowOneUnit(num_, validDigit);
    if (a >= suffixes) return "Max";
    const long headLength = length - 3 * a;
    std::string text(s.data(), static_cast<size_t>(headLength));
    text += '.';
    text.append(s.data() + headLength, static_cast<size_t>(std::min<long>(length, validDigit) - headLength));
    text += unit[static_cast<size_t>(a)];
    return text;
}

BigInt BigInt::TimesPowerOfTwo(unsigned long exponent) const {
    mpz_class product;
    mpz_mul_2exp(product.get_mpz_t(), num_.get_mpz_t(), exponent);
    return BigInt(std::move(product));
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
    return BigInt(std::move(value));
}

BigInt operator*(const BigInt& a, int c) { return BigInt(mpz_class(a.num_ * static_cast<long>(c))); }

BigInt operator*(const BigInt& a, std::int64_t c) { return BigInt(mpz_class(a.num_ * static_cast<long>(c))); }

BigInt operator*(const BigInt& a, float c) {
    // The product stays in single precision; nearbyint rounds halves to even
    // (1.0215 x 1000 is exactly 1021.5 and becomes 1022).
    const float thousandths = c * 1000.0f;
    if (!std::isfinite(thousandths)) throw std::domain_error("BigInt: factor is not finite");
    const double m = std::nearbyint(static_cast<double>(thousandths));
    mpz_class product;
    // A whole factor (1 and 3 are common) needs no division: the product of
    // m / 1000 is exact, as truncating m x a / 1000 would be.
    constexpr double kLongRange = 9.2e18;  // inside long on either side
    if (std::fabs(m) < kLongRange) {
        const long thousandthsWhole = static_cast<long>(m);
        // The value alone: a product never keeps the text its factor was read from.
        if (thousandthsWhole == 1000) return BigInt(a.num_);
        if (thousandthsWhole % 1000 == 0) {
            mpz_mul_si(product.get_mpz_t(), a.num_.get_mpz_t(), thousandthsWhole / 1000);
            return BigInt(std::move(product));
        }
        mpz_mul_si(product.get_mpz_t(), a.num_.get_mpz_t(), thousandthsWhole);
    } else {
        // Exact for any size, so a factor past the 64-bit range cannot wrap.
        product = a.num_ * mpz_class(m);
    }
    mpz_tdiv_q_ui(product.get_mpz_t(), product.get_mpz_t(), 1000);
    return BigInt(std::move(product));
}

BigInt operator/(const BigInt& a, int c) {
    if (c == 0) throw std::domain_error("BigInt: division by zero");
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), a.num_.get_mpz_t(), mpz_class(c).get_mpz_t());
    return BigInt(std::move(q));
}

float operator/(const BigInt& b, const BigInt& c) {
    if (c.num_ == 0) return std::numeric_limits<float>::infinity();
    if (b == c) return 1.0f;
    if (b > c) {
        float r = c / b;
        return r == 0.0f ? std::numeric_limits<float>::max() : 1.0f / r;
    }
    const TextStart bs(b, b.str_);
    const TextStart cs(c, c.str_);
    const long apart = cs.length() - bs.length();
    if (apart > BigInt::devideBit) return 0.0f;
    // A sign takes one more character so that the digits compared stay three.
    auto x = bs.prefixValue(BigInt::valueBit + (b.num_ < 0 ? 1 : 0));
    auto y = cs.prefixValue(BigInt::valueBit + apart + (c.num_ < 0 ? 1 : 0));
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
