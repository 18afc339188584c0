/*
 * Checks realText, which writes a double in the fewest digits that read back as the same value,
 * and rounding with ties going away from zero.
 */
#include "base/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace varnel;

TEST(NumberText, ShortestRoundTripWithPointZeroForWholeReals)
{
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {0.0, "0.0"}, {100.0, "100.0"}, {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"}, {1.5e-7, "1.5e-7"}, {0.000001, "0.000001"}, {123456789012.0, "123456789012.0"},
        {std::numeric_limits<double>::infinity(), "Infinity"}, {std::nan(""), "NaN"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(realText(value), QString::fromLatin1(text)) << text;
}

TEST(NumberText, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(roundHalfAwayFromZero(2.5), 3.0);
    EXPECT_EQ(roundHalfAwayFromZero(-2.5), -3.0);
    // 0.125 is exact in binary, so this is a true tie: 12.5 hundredths become 13, giving 0.13.
    EXPECT_EQ(roundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_EQ(roundHalfAwayFromZero(-0.125, 2), -0.13);
}
