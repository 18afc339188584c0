/*
 * Checks the default style rows of the stat and step item components. Stat rows are looked up by
 * size and by variant, and references are compared by address to show that the tables are shared.
 * A step item row holds what a status changes, so one is merged over a base style before it is
 * read.
 */
#include "vexa_core/component/contracts/stat/core_stat_style.h"
#include "vexa_core/component/contracts/step_item/core_step_item_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreStatStyle, SizeRowsAreSharedAndOtherSizesPickTheNearest)
{
    const auto& rows = CoreStatStyle::defaultsBySize();
    EXPECT_EQ(&rows, &CoreStatStyle::defaultsBySize());
    EXPECT_EQ(rows.at(CoreComponentSize::md).unitStyle,
              (CoreTextStyle{.role = CoreTextStyleToken::titleMedium, .fontWeight = 500}));
    EXPECT_EQ(&CoreStatStyle::defaultUnitTextStyle(), &CoreStatStyle::defaultUnitTextStyle());
    // Above the table xl2 lands on md, and below it xs lands on sm. Comparing addresses shows that
    // the result refers into rows and is not a copy.
    EXPECT_EQ(&resolveSizeRow(rows, CoreComponentSize::xl2), &rows.at(CoreComponentSize::md));
    EXPECT_EQ(&resolveSizeRow(rows, CoreComponentSize::xs), &rows.at(CoreComponentSize::sm));
    EXPECT_EQ(rows.at(CoreComponentSize::sm).captionStyle, CoreTextStyle{.role = CoreTextStyleToken::bodyXs});
}

TEST(CoreStatStyle, VariantRows)
{
    const CoreStatStyle& filled = CoreStatStyle::variantDefaults(CoreStatVariant::filled);
    EXPECT_EQ(filled.backgroundColor, CoreColor::fromToken(CoreColorTokens::surfaceContainerLow));
    EXPECT_EQ(filled.backgroundColor->fallbacks()[0], CoreColorTokens::surface);
    EXPECT_EQ(filled.borderWidth, 0);
    EXPECT_EQ(CoreStatStyle::variantDefaults(CoreStatVariant::outlined).borderColor,
              CoreColor::fromToken(CoreColorTokens::outlineVariant));
}

TEST(CoreStepItemStyle, StatusRowsColourIconTitleAndNote)
{
    using T = CoreColorTokens;
    // The base brings size 16 and the failed row brings the colour, so merge has to go inside
    // iconStyle to keep both.
    const CoreStepItemStyle failed = CoreStepItemStyle{.iconStyle = CoreIconStyle{.size = 16}}.merge(
            CoreStepItemStyle::statusDefaults(CoreStepStatus::failed));
    EXPECT_EQ(failed.iconStyle, (CoreIconStyle{.size = 16, .color = CoreColor::fromToken(T::error)}));
    EXPECT_EQ(failed.noteStyle->color, CoreColor::fromToken(T::onErrorContainer));
    EXPECT_EQ(CoreStepItemStyle::statusDefaults(CoreStepStatus::todo).titleStyle->color,
              CoreColor::fromToken(T::onSurfaceVariant));
}
