/*
 * Checks the value behaviour of the small geometry and gradient types: printed text, equality and
 * hashing. Values that compare equal must also hash alike, because Qt's hash containers find a key
 * by its hash before comparing it. The tests share no state and can run in any order.
 */
#include "vexa_core/component/contracts/gradient/core_gradient.h"
#include "vexa_core/component/contracts/layout/core_alignment.h"
#include "vexa_core/component/contracts/layout/core_offset.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace varnel::vexa_core;

TEST(CoreFrameValues, AlignmentAndOffsetPrintAndCompareNumerically)
{
    EXPECT_EQ((CoreAlignment{0, -1}).toString(), QStringLiteral("CoreAlignment(0.0, -1.0)"));
    EXPECT_EQ((CoreOffset{1.5, 2}).toString(), QStringLiteral("CoreOffset(1.5, 2.0)"));
    // One object is compared with itself, so equality must go by the numbers, with no same-object
    // shortcut.
    const CoreAlignment nan{std::nan(""), 0};
    EXPECT_NE(nan, nan);
    EXPECT_NE((CoreOffset{std::nan(""), 0}), (CoreOffset{std::nan(""), 0}));
    EXPECT_EQ((CoreOffset{0.0, 1}), (CoreOffset{-0.0, 1}));
    // -0.0 equals 0.0 but has different bits, so hashing the raw bytes would break the match.
    EXPECT_EQ(qHash(CoreOffset{0.0, 1}), qHash(CoreOffset{-0.0, 1}));
}

TEST(CoreFrameValues, GradientsCompareListsByElement)
{
    const CoreColor red(0xFFFF0000);
    const CoreColor blue(0xFF0000FF);
    const CoreGradient gradient{.type = CoreGradientType::radial, .colors = {red, blue}, .stops = {0, 1},
                                .begin = {-1, -1}, .end = {1, 1}};
    // Built by appending, so the match must come from the elements and not from shared list data.
    CoreColors colors;
    colors << red << blue;
    const CoreGradient rebuilt{.type = CoreGradientType::radial, .colors = colors, .stops = {0.0, 1.0},
                               .begin = {-1, -1}, .end = {1, 1}};
    EXPECT_EQ(gradient, rebuilt);
    EXPECT_EQ(qHash(gradient), qHash(rebuilt));
    CoreGradient reordered = gradient;
    reordered.stops = {1, 0};
    EXPECT_NE(gradient, reordered);
    CoreGradient linear = gradient;
    linear.type = CoreGradientType::linear;
    EXPECT_NE(gradient, linear);
    EXPECT_EQ(toString(CoreGradientType::radial), QStringLiteral("CoreGradientType.radial"));
}
