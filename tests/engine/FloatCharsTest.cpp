/*
 * Compares the compat float routines with std::to_chars and std::from_chars, which serve as the
 * reference. One set of sample values goes through shortest, fixed and general formatting, and
 * then through formatting and reading back. A separate list of complete, cut-off and out-of-range
 * texts goes through both parsers, as float and as double. The tests therefore need a standard
 * library that has floating-point charconv itself.
 */
#include "engine/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The browser build has no floating-point charconv; the compat texts must be what
// the desktop's std::to_chars and std::from_chars give, byte for byte.
namespace {

using eng::compat::floatFixedText;
using eng::compat::floatGeneralText;
using eng::compat::floatText;
using eng::compat::parseFloat;

std::string stdText(float v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}
// Fixed notation writes out every place: the largest float takes 39 digits and the smallest one 47
// characters, so 64 is enough.
std::string stdFixed(float v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr);
}
std::string stdGeneral(float v, int precision) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision).ptr);
}

std::vector<float> samples() {
    std::vector<float> v = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 0.03f, 0.123f, 0.1f, 1e-5f, 1.5e-5f, 123456789.0f, 1e10f,
                            1e7f, 16777216.0f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 100.0f, 1234.5f, 0.999f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i <= 1000; ++i) v.push_back(static_cast<float>(i) / 1000.0f);
    for (int e = -40; e <= 38; ++e) v.push_back(std::pow(10.0f, static_cast<float>(e)));
    // The fixed seed gives the same raw bit patterns on every run. They spread over the whole
    // range of exponents, which evenly drawn numbers such as those from `play` would hardly touch
    // near zero.
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) v.push_back(std::bit_cast<float>(static_cast<uint32_t>(rng())));
    std::uniform_real_distribution<float> play(-1e6f, 1e6f);
    for (int i = 0; i < 50000; ++i) v.push_back(play(rng));
    return v;
}

TEST(FloatChars, TextsMatchTheStandardLibrary) {
    int failures = 0;
    for (float v : samples()) {
        if (std::isnan(v)) continue;  // the sign and payload text of a NaN varies; no game value is one
        SCOPED_TRACE(stdText(v));
        EXPECT_EQ(floatText(v), stdText(v));
        EXPECT_EQ(floatFixedText(v), stdFixed(v));
        EXPECT_EQ(floatGeneralText(v, 7), stdGeneral(v, 7));
        // HasFailure() stays true once a check has failed, so later values raise the count as well
        // and the loop ends five values after the first bad one.
        if (HasFailure() && ++failures > 5) return;
    }
}

TEST(FloatChars, ParsesAsTheStandardLibrary) {
    const std::vector<std::string> texts = {"1", "-1", "0.5", ".5", "5.", "1e3", "1e", "1e+", "1e-2x", "+1", " 1", "",
                                            "-", ".", "abc", "inf", "-Infinity", "nan", "nan(12)", "0x10", "1e39",
                                            "1e-50", "1e-40", "3.4028235e38", "12.5abc", "1,5", "00012", "-0"};
    for (const std::string& t : texts) {
        SCOPED_TRACE("\"" + t + "\"");
        // Both start from -7 because from_chars leaves its target untouched when it finds no
        // number, and the compat parser must do the same. The end position counts too: "1,5" stops
        // after one character, and so does "1e", whose exponent has no digits.
        float mine = -7, want = -7;
        auto a = parseFloat(t.data(), t.data() + t.size(), mine);
        auto b = std::from_chars(t.data(), t.data() + t.size(), want);
        EXPECT_EQ(a.ec, b.ec);
        EXPECT_EQ(a.ptr - t.data(), b.ptr - t.data());
        if (!std::isnan(want)) {
            // Compares bits, since -0 == 0 would let a lost sign pass.
            EXPECT_EQ(std::bit_cast<uint32_t>(mine), std::bit_cast<uint32_t>(want));
        }

        // The same texts again as double, where the limits differ: 1e39 is too large for a float
        // but an ordinary double.
        double dm = -7, dw = -7;
        auto c = parseFloat(t.data(), t.data() + t.size(), dm);
        auto d = std::from_chars(t.data(), t.data() + t.size(), dw);
        EXPECT_EQ(c.ec, d.ec);
        EXPECT_EQ(c.ptr - t.data(), d.ptr - t.data());
        if (!std::isnan(dw)) {
            EXPECT_EQ(std::bit_cast<uint64_t>(dm), std::bit_cast<uint64_t>(dw));
        }
    }
}

TEST(FloatChars, EveryShortestTextReadsBack) {
    for (float v : samples()) {
        if (!std::isfinite(v)) continue;
        std::string t = floatText(v);
        float back = 0;
        auto r = parseFloat(t.data(), t.data() + t.size(), back);
        ASSERT_EQ(r.ec, std::errc{}) << t;
        ASSERT_EQ(back, v) << t;
    }
}

}  // namespace
