#pragma once
#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include <gmpxx.h>

// Every coin, hit-point, attack, price and reward amount, counted in
// thousandths of a display unit (150000 shows as 150.0). Values never change
// after construction; every operation returns a new BigInt.
class BigInt {
public:
    // Suffix per number of three-digit groups cut off by ToString.
    static constexpr std::array<std::string_view, 85> unit{
        "", "", "K", "M", "B", "T", "Q",
        "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak", "al", "am",
        "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az",
        "ba", "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm",
        "bn", "bo", "bp", "bq", "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz",
        "ca", "cb", "cc", "cd", "ce", "cf", "cg", "ch", "ci", "cj", "ck", "cl", "cm",
        "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv", "cw", "cx", "cy", "cz",
    };
    static constexpr int validDigit = 4;  // significant characters ToString shows
    static constexpr int devideBit = 2;   // ratio: more digits apart than this is 0
    static constexpr int valueBit = 3;    // ratio: digits compared from each side

    static const BigInt zero;
    static const BigInt one;
    static const BigInt big;  // 250 nines

    BigInt() = default;  // 0
    // Decimal integer, optional sign, white space around it; anything else
    // throws std::invalid_argument. The text is kept as given and is what Str
    // returns.
    explicit BigInt(std::string_view s);
    explicit BigInt(const mpz_class& num);
    // Takes the limbs of a result just computed instead of copying them.
    explicit BigInt(mpz_class&& num);
    explicit BigInt(std::int64_t num);
    // Amounts are integers; scale them with operator*.
    template <std::floating_point F>
    BigInt(F) = delete;

    const mpz_class& Num() const { return num_; }
    // The text given at construction, else the decimal text of the value.
    const std::string& Str() const;
    // Plain decimal text of the value (what records store).
    std::string SaveStr() const { return num_.get_str(); }
    // SaveStr's text appended to OUT, in its room when there is enough.
    void AppendSaveStr(std::string& out) const;
    // Display text: four significant characters and a suffix, "Max" past cz.
    // Worked out from the digit count and the leading digits alone.
    std::string ToString() const;

    // The leading digits of the magnitude and how many digits it has in all.
    struct Leading {
        long digits = 1;         // of the whole magnitude ("0" has one)
        std::uint64_t head = 0;  // its first headDigits digits as a number
        int headDigits = 1;      // the count asked for, or all the digits when fewer
        bool negative = false;
    };
    static constexpr int maxLeading = 18;  // leading digits Lead gives at most
    // The first `count` (1 to maxLeading) digits, from the top of the value:
    // no decimal text of the rest is made.
    Leading Lead(int count) const;

    // Exactly this times 2 to the power `exponent` (0 or more).
    BigInt TimesPowerOfTwo(unsigned long exponent) const;
    // Product with every element; an empty list gives this value back as is.
    BigInt Multiple(std::span<const int> arr) const;

    friend BigInt operator+(const BigInt& a, const BigInt& b) { return BigInt(mpz_class(a.num_ + b.num_)); }
    friend BigInt operator-(const BigInt& a, const BigInt& b) { return BigInt(mpz_class(a.num_ - b.num_)); }
    friend BigInt operator*(const BigInt& a, int c);
    friend BigInt operator*(const BigInt& a, std::int64_t c);
    // Fixed point: c is taken to three decimals (half to even), then the
    // product is divided by 1000 truncating toward zero.
    friend BigInt operator*(const BigInt& a, float c);
    // Truncates toward zero; dividing by 0 throws std::domain_error.
    friend BigInt operator/(const BigInt& a, int c);
    // Approximate ratio from three-digit prefixes, for fill amounts.
    friend float operator/(const BigInt& b, const BigInt& c);

    friend bool operator==(const BigInt& a, const BigInt& b) { return cmp(a.num_, b.num_) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
        return cmp(a.num_, b.num_) <=> 0;
    }

    friend std::ostream& operator<<(std::ostream& os, const BigInt& v);

private:
    mpz_class num_;
    mutable std::string str_;
};

inline const BigInt BigInt::zero{std::int64_t{0}};
inline const BigInt BigInt::one{std::int64_t{1}};
inline const BigInt BigInt::big{std::string_view(std::string(250, '9'))};
