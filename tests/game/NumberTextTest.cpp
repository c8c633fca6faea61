// The numbers the screens write: short enough for their boxes and always a number.
#include "game/data/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(NumberTextTest, APercentShowsAtMostTwoDecimalsAndFiveDigitsWithoutTheFloatsNoise) {
    // The rows show the digit budget: 1234.5678 keeps one decimal to stay at five digits
    // (1234.6%), 99999 keeps none, and 100000 moves on to a unit. 0.7449999 is 74.49999 percent
    // and rounds to 74.5.
    const struct {
        float rate;
        const char* text;
    } cases[] = {
        {0.01f, "1%"},        {0.0125f, "1.25%"},    {0.0025f, "0.25%"},    {1.5f, "150%"},
        {1.5125f, "151.25%"}, {0.7449999f, "74.5%"}, {8.825001f, "882.5%"}, {12.345678f, "1234.6%"},
        {999.99f, "99999%"},  {1000.0f, "100.0K%"},  {1e7f, "1.000B%"},     {0.0f, "0%"},
        {1e14f, "10.00Q%"},   {3.4e38f, "33.99ah%"},  // past what 64 bits of thousandths hold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::percent(c.rate), c.text);
    }
    EXPECT_EQ(NumberText::percentFigure(0.015f), "1.5");
}

TEST(NumberTextTest, ARebirthRateIsWholeBelowTenMillionThenAPowerOfTenPastTheFloatsRange) {
    // The rate is 2^count × 100: 16 rebirths give 65536 × 100 = 6553600, still below ten million,
    // while 17 give 13107200 and switch to the power form.
    const struct {
        int count;
        const char* text;
    } cases[] = {
        {0, "100%"},
        {1, "200%"},
        {3, "800%"},
        {16, "6553600%"},
        {17, "1.311e+07%"},
        {127, "1.701e+40%"},          // 2^127 × 100 is past what a float holds
        {1000000, "9.901e+301031%"},  // the most rebirths a record holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(NumberText::rebirthRate(c.count), c.text);
    }
}

// The unit form cuts digits off instead of rounding: 1234567 shows 1.234M, not 1.235M. INT_MIN is
// included because its magnitude does not fit an int.
TEST(NumberTextTest, ACountIsWholeUpToFiveDigitsThenFourCharactersAndAUnit) {
    EXPECT_EQ(NumberText::count(45), "45");
    EXPECT_EQ(NumberText::count(99999), "99999");
    EXPECT_EQ(NumberText::count(100000), "100.0K");
    EXPECT_EQ(NumberText::count(1234567), "1.234M");
    EXPECT_EQ(NumberText::count(INT_MAX), "2.147B");
    EXPECT_EQ(NumberText::count(INT_MIN), "-2.147B");
}

}  // namespace
