/*
 * Checks big-number arithmetic, parsing and display text, mostly against slower reference results
 * worked out with GMP integers or whole decimal strings. Stored values count thousandths of the
 * displayed unit, so 1000 reads as 1.000. One table pins exact outputs, while later tests sweep
 * values around powers of ten, where digit counts and suffixes change.
 */
#include "game/data/BigInt.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::string powerOfTen(int zeros) { return "1" + std::string(zeros, '0'); }

// `length` digits: 1234567890 over and over.
std::string digitRun(int length) {
    // Starts at 1, so the text never has a leading zero and its length is the value's digit count.
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>('0' + (i + 1) % 10);
    return s;
}

// Goes through the display form; Str() gives the plain digits instead.
std::string shown(std::string_view stored) { return BigInt(stored).ToString(); }

std::string text(float v) {
    char buf[32];
    // Gives the shortest text that reads back as the same float, so comparing texts compares
    // floats exactly, and infinity becomes "inf".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string ratio(std::string_view b, std::string_view c) { return text(BigInt(b) / BigInt(c)); }

std::string times(std::string_view b, float c) { return (BigInt(b) * c).Str(); }

struct Case {
    std::string what;
    std::string actual;
    std::string expected;
};

}  // namespace

// Display text is cut to four characters besides the point and suffix, and a minus sign uses up
// one of them: 12345 gives 12.34 but -1000 gives -1.00. Factors are first rounded to thousandths,
// then the product is truncated: 3 x 0.5 is 3 * 500 / 1000 = 1.
TEST(BigInt, DisplayTextFactorsRatiosAndEdgeCases) {
    const std::vector<Case> cases = {
        {"0", shown("0"), "0"},
        {"1", shown("1"), "0.001"},
        {"5", shown("5"), "0.005"},
        {"30", shown("30"), "0.03"},
        {"123", shown("123"), "0.123"},
        {"500", shown("500"), "0.5"},
        {"999", shown("999"), "0.999"},
        {"1000", shown("1000"), "1.000"},
        {"2430", shown("2430"), "2.430"},
        {"9999", shown("9999"), "9.999"},
        {"12345", shown("12345"), "12.34"},
        {"30000", shown("30000"), "30.00"},
        {"150000", shown("150000"), "150.0"},
        {"1000000", shown("1000000"), "1.000K"},
        {"1234567", shown("1234567"), "1.234K"},
        {"9999999 is cut, not rounded", shown("9999999"), "9.999K"},
        {"15000000", shown("15000000"), "15.00K"},
        {"150000000", shown("150000000"), "150.0K"},
        {"10^18", shown(powerOfTen(18)), "1.000Q"},
        {"10^21", shown(powerOfTen(21)), "1.000aa"},
        {"10^99", shown(powerOfTen(99)), "1.000ba"},
        {"10^177", shown(powerOfTen(177)), "1.000ca"},
        {"10^249", shown(powerOfTen(249)), "1.000cy"},
        {"255 digits", shown(digitRun(255)), "123.4cz"},
        {"256 digits", shown(digitRun(256)), "Max"},
        {"300 digits", shown(digitRun(300)), "Max"},
        {"-1000", shown("-1000"), "-1.00"},
        {"-5000", shown("-5000"), "-5.00"},
        {"big", BigInt::big.ToString(), "9.999cy"},

        {"3 x 0.5", times("3", 0.5f), "1"},
        {"-3 x 1.5", times("-3", 1.5f), "-4"},
        {"x 1.4", times("1000", 1.4f), "1400"},
        {"x 1.0215 goes to even", times("1000", 1.0215f), "1022"},
        {"x 1.045", times("1000", 1.045f), "1045"},
        {"x 0.0025 is 2.5 thousandths, to even", times("1000", 0.0025f), "2"},
        {"x -0.0025 to even", times("1000", -0.0025f), "-2"},

        {"30000 / 150000", ratio("30000", "150000"), "0.2"},
        {"150000 / 30000", ratio("150000", "30000"), "5"},
        {"1000 / 100000", ratio("1000", "100000"), "0.01"},
        {"1000 / 1000000", ratio("1000", "1000000"), "0"},
        {"50 / 100", ratio("50", "100"), "0"},
        {"x / 0", ratio("12345", "0"), "inf"},
        {"x / x", ratio("12345", "12345"), "1"},
        {"big / (big + 1)", text(BigInt::big / (BigInt::big + BigInt::one)), "0.999"},

        {"Multiple of nothing keeps the text", BigInt(" 007").Multiple({}).Str(), " 007"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(BigInt, ParsesDecimalTextOnly) {
    const BigInt padded(" \t42 \n");
    EXPECT_EQ(padded, BigInt(std::int64_t{42}));
    EXPECT_EQ(padded.Str(), " \t42 \n");  // kept as given
    EXPECT_EQ(BigInt("010"), BigInt(std::int64_t{10}));  // never octal
    EXPECT_EQ(BigInt("+7"), BigInt(std::int64_t{7}));
    EXPECT_EQ(BigInt("-0"), BigInt::zero);
    // Signs need digits after them and may not repeat, and blanks are accepted around the number
    // but not inside it.
    for (const char* bad : {"", "  ", "+", "-", "1.5", "abc", "12a", "0x10", "1 2", "--1", "+-1", "1e3"}) {
        EXPECT_THROW(BigInt{bad}, std::invalid_argument) << '"' << bad << '"';
    }
}

TEST(BigInt, SaveFormIsPlainDecimalAndReadsBack) {
    const std::vector<BigInt> values = {BigInt::zero, BigInt(std::int64_t{-5000}), BigInt::big,
                                        BigInt(powerOfTen(300)), BigInt(" 0100 ")};
    for (const auto& v : values) {
        const std::string saved = v.SaveStr();
        // The saved form comes from the value, so padding and leading zeros in the source text are
        // dropped.
        EXPECT_EQ(saved, v.Num().get_str());
        EXPECT_EQ(BigInt(saved), v) << saved;
    }
    EXPECT_EQ(BigInt(" 0100 ").SaveStr(), "100");
}

TEST(BigInt, MultipleIsTheExactProduct) {
    const std::vector<std::vector<int>> lists = {
        {2, 3, 7},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // spills the 64-bit accumulator
        {1 << 30, -(1 << 30), 1 << 30},        // negatives must not wrap it
        {INT_MIN, INT_MIN, INT_MIN},
        {5, 0, INT_MAX},                       // a zero must not be a divisor
    };
    const BigInt start("-123456789012345678901234567890");
    for (const auto& list : lists) {
        mpz_class expected = start.Num();
        // Multiplying one element at a time in GMP cannot overflow, which makes it the reference.
        // For example, 2^30 * -2^30 = -2^60 still fits 64 bits, but the next factor takes it to
        // -2^90.
        for (int e : list) expected *= e;
        EXPECT_EQ(start.Multiple(list).Num(), expected) << list.size() << " elements from " << list[0];
    }
}

TEST(BigInt, IntegerDivisionTruncatesAndRefusesZero) {
    // Truncation goes towards zero on either sign: -3.5 becomes -3, where rounding down would give
    // -4.
    EXPECT_EQ(BigInt(std::int64_t{-7}) / 2, BigInt(std::int64_t{-3}));
    EXPECT_EQ(BigInt(std::int64_t{7}) / -2, BigInt(std::int64_t{-3}));
    EXPECT_EQ(BigInt::big / 10, BigInt(std::string(249, '9')));
    EXPECT_THROW(BigInt::one / 0, std::domain_error);
}

TEST(BigInt, AFloatFactorGivesTheThousandthsProductTruncated) {
    // Whole factors, halves, factors near and past the 64-bit range, on either sign.
    const float factors[] = {1, 3, -2, 0, -0.0f, 0.5f, 1.045f, -1.5f, 1000.5f, 1e12f, 9.2e15f, 9.3e15f, 1e20f, -1e20f};
    const BigInt values[] = {BigInt(std::int64_t{-7}), BigInt(std::int64_t{1001}), BigInt(digitRun(2000)),
                             BigInt("-" + digitRun(300))};
    for (const float c : factors) {
        for (const BigInt& v : values) {
            // The multiplication by 1000 has to stay in float before widening, because a double
            // product could fall on the other side of a half. nearbyint then sends exact halves to
            // the even neighbour in the default rounding mode. 9.2e15 gives 9.2e18, just under the
            // signed 64-bit limit, and 9.3e15 goes past it.
            const mpz_class m(std::nearbyint(static_cast<double>(c * 1000.0f)));
            mpz_class expected = v.Num() * m;
            // This division drops the fraction towards zero: -7 x 0.5 is -3500 / 1000 = -3.
            mpz_tdiv_q_ui(expected.get_mpz_t(), expected.get_mpz_t(), 1000);
            EXPECT_EQ((v * c).Num(), expected) << c << " x " << v.Lead(6).head;
        }
    }
    // A product is a value of its own: it never reads back the text its factor was made from.
    EXPECT_EQ((BigInt(" 0100 ") * 1.0f).Str(), "100");
    EXPECT_EQ((BigInt(" 0100 ") * 3.0f).Str(), "300");
}

TEST(BigInt, FactorsBeyondSixtyFourBitsStayExact) {
    const float factor = 1e20f;
    const mpz_class thousandths(static_cast<double>(factor * 1000.0f));
    // 3000 is three whole thousands, so the division by 1000 leaves no remainder and the result is
    // exactly three times the scaled factor.
    EXPECT_EQ((BigInt(std::int64_t{3000}) * factor).Num(), mpz_class(thousandths * 3));
    // Infinity and NaN have no whole number of thousandths, so they are refused with an exception.
    EXPECT_THROW(BigInt::one * INFINITY, std::domain_error);
    EXPECT_THROW(BigInt::one * NAN, std::domain_error);
}

TEST(BigInt, ComparesValuesNotText) {
    EXPECT_EQ(BigInt(" 5"), BigInt("5"));
    EXPECT_LT(BigInt("-1"), BigInt::zero);
    EXPECT_LT(BigInt::big, BigInt::big + BigInt::one);
    EXPECT_GT(BigInt(powerOfTen(30)), BigInt(digitRun(30)));
    EXPECT_LE(BigInt::one, BigInt("1"));
    EXPECT_GE(BigInt::zero, BigInt("-0"));
    EXPECT_NE(BigInt::zero, BigInt::one);
}

namespace {

// The display text as cut from the value's whole decimal text: what ToString
// must still show now that it reads only the digit count and leading digits.
std::string shownFromWholeText(const mpz_class& v) {
    if (v == 0) return "0";
    const std::string s = v.get_str();
    const long length = static_cast<long>(s.size());
    // Picks the suffix by groups of three, leaving one to three characters before the point: 7
    // digits give index 2 and a head of 1, 6 digits give index 1 and a head of 3. The minus sign
    // is part of the length.
    long a = length / 3;
    if (length > 2 && length % 3 == 0) --a;
    if (a == 0) return BigInt(v).ToString();  // below one unit: read as a small float
    // 255 digits give index 84, the last suffix; 256 give 85 and read "Max".
    if (a >= static_cast<long>(BigInt::unit.size())) return "Max";
    const long head = length - 3 * a;
    return s.substr(0, head) + "." + s.substr(head, std::min<long>(length, BigInt::validDigit) - head) +
           std::string(BigInt::unit[a]);
}

// Values around every place the text can change: each power of ten and its
// neighbours, long runs of nines, the 64-bit limit, and the last suffix.
std::vector<mpz_class> boundaryValues() {
    std::vector<mpz_class> values;
    mpz_class ten = 1;
    for (int zeros = 0; zeros <= 300; ++zeros, ten *= 10) {
        // The wrapping in mpz_class is needed because GMP arithmetic yields expression types,
        // while the braces need one common type. Multiplying before dividing keeps the digits: a
        // ten of 1000 gives 9999 and 12345.
        for (const mpz_class& v : {mpz_class(ten), mpz_class(ten - 1), mpz_class(ten + 1), mpz_class(ten * 9999 / 1000),
                                   mpz_class(ten * 12345 / 1000)}) {
            // Ten - 1 is zero on the first pass; the leading-digit test adds zero itself.
            if (v == 0) continue;
            values.push_back(v);
            values.push_back(-v);
        }
    }
    mpz_class two64;
    // 2^64 does not fit a 64-bit integer, so it is built as a power inside GMP.
    mpz_ui_pow_ui(two64.get_mpz_t(), 2, 64);
    for (const mpz_class& v : {mpz_class(two64 - 1), two64, mpz_class(two64 + 1), mpz_class(two64 * 10 - 1)}) {
        values.push_back(v);
        values.push_back(-v);
    }
    return values;
}

}  // namespace

TEST(BigInt, DisplayTextFromLeadingDigitsMatchesTheWholeText) {
    for (const mpz_class& v : boundaryValues()) {
        EXPECT_EQ(BigInt(v).ToString(), shownFromWholeText(v)) << v.get_str();
    }
    // Past the last suffix: 2,000 and 23,000 digits (a long game's coin count) read "Max".
    for (int digits : {255, 256, 257, 2000, 23000}) {
        EXPECT_EQ(BigInt(digitRun(digits)).ToString(), shownFromWholeText(mpz_class(digitRun(digits)))) << digits;
    }
}

TEST(BigInt, LeadingDigitsAndCountAgreeWithTheWholeText) {
    std::vector<mpz_class> values = boundaryValues();
    values.push_back(0);
    for (int digits : {2000, 23000}) values.emplace_back(digitRun(digits));
    mpz_class huge;
    // 10^5000 and the value just below it differ by one but have 5001 and 5000 digits, so a digit
    // count that is merely estimated would show here.
    mpz_ui_pow_ui(huge.get_mpz_t(), 10, 5000);
    values.push_back(huge);
    values.push_back(huge - 1);
    for (const mpz_class& v : values) {
        // The sign is reported separately, so the digits are compared without it.
        const std::string whole = mpz_class(abs(v)).get_str();
        for (int count : {1, 4, 6, 15, BigInt::maxLeading}) {
            const BigInt::Leading lead = BigInt(v).Lead(count);
            // A value shorter than the requested count gives all its digits: 12 asked for 4 has a
            // head of 12 and two head digits.
            const size_t kept = std::min<size_t>(whole.size(), static_cast<size_t>(count));
            EXPECT_EQ(lead.digits, static_cast<long>(whole.size())) << whole;
            EXPECT_EQ(lead.headDigits, static_cast<int>(kept)) << whole;
            EXPECT_EQ(std::to_string(lead.head), whole.substr(0, kept)) << whole << " count " << count;
            EXPECT_EQ(lead.negative, v < 0);
        }
    }
}

TEST(BigInt, RatioFromLeadingDigitsMatchesTheWholeTexts) {
    // The ratio's prefixes as cut from the whole texts (both values made by
    // arithmetic, so they have no text of their own).
    auto fromWholeTexts = [](const mpz_class& b, const mpz_class& c) {
        const std::string bs = b.get_str();
        const std::string cs = c.get_str();
        const long apart = static_cast<long>(cs.size()) - static_cast<long>(bs.size());
        // A denominator with too many more digits makes the ratio plain zero: 1000 / 1000000 is 0,
        // while 1000 / 100000 still gives 0.01.
        if (apart > BigInt::devideBit) return 0.0f;
        const float x = std::stof(bs.substr(0, BigInt::valueBit + (b < 0 ? 1 : 0)));
        // The denominator's prefix is longer by the difference in digits, which keeps both
        // prefixes on one scale: 12345 / 123456 is read as 123 / 1234.
        const float y = std::stof(cs.substr(0, BigInt::valueBit + apart + (c < 0 ? 1 : 0)));
        return x / y;
    };
    for (const mpz_class& c : boundaryValues()) {
        if (c < 1000) continue;
        // These divisors keep b from just below c down to about a hundredth of it, covering digit
        // gaps from none to two.
        for (const mpz_class& b : {mpz_class(c - 1), mpz_class(c / 2), mpz_class(c / 10 + 7), mpz_class(c / 99)}) {
            // Numerators under 100 are left out, so each has at least the three digits its prefix
            // takes.
            if (b >= c || b < 100) continue;
            EXPECT_EQ(text(BigInt(b) / BigInt(c)), text(fromWholeTexts(b, c))) << b.get_str() << " / " << c.get_str();
        }
    }
}
