/*
 * Spot-checks the default tables of the progress style, which are looked up by size and by tone,
 * and the shared style of its value label.
 */
#include "vexa_core/component/contracts/progress/core_progress_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreProgressStyle, SizeAndToneRows)
{
    const struct {
        CoreProgressSize size;
        double height;
    } heights[] = {{CoreProgressSize::xs2, 2}, {CoreProgressSize::xs, 4}, {CoreProgressSize::md, 8}, {CoreProgressSize::xl, 16}};
    for (const auto& row : heights)
        EXPECT_EQ(CoreProgressStyle::sizeDefaults(row.size).height, row.height) << toString(row.size).toStdString();
    // The tone supplies a colour token reference, so the expected value is built from the same
    // token.
    EXPECT_EQ(CoreProgressStyle::toneDefaults(CoreProgressTone::destructive).fillColor,
              CoreColor::fromToken(CoreColorTokens::error));
}

TEST(CoreProgressStyle, ValueLabelIsBuiltOnce)
{
    const CoreTextStyle& label = CoreProgressStyle::defaultValueLabelStyle();
    // Comparing addresses proves that both calls return the same object, so a reference to it
    // stays usable between calls.
    EXPECT_EQ(&label, &CoreProgressStyle::defaultValueLabelStyle());
    EXPECT_EQ(label, (CoreTextStyle{.role = CoreTextStyleToken::labelMedium,
                                    .fontWeight = 400,
                                    .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)}));
}
