/*
 * Exercises how a chip's final look is layered: a row chosen by size, then shape defaults, then
 * the caller's own style, with later layers winning field by field. Nested records such as the
 * label style and the remove button merge inside that process instead of being swapped whole. The
 * colour rows are a separate lookup by chip colour and take no part in the chain.
 */
#include "vexa_core/component/contracts/chip/core_chip_color_style.h"
#include "vexa_core/component/contracts/chip/core_chip_style.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreChipStyle, CallerLabelWeightMergesOverTheSizeRowsRole)
{
    const CoreChipStyle& md = CoreChipStyle::defaultsBySize().at(CoreChipSize::md);
    const CoreChipStyle merged = md.merge(CoreChipStyle{.labelStyle = CoreTextStyle{.fontWeight = 600}});
    // The role comes from the md row and the weight from the caller; replacing the nested style
    // whole would lose labelMedium.
    EXPECT_EQ(merged.labelStyle, (CoreTextStyle{.role = CoreTextStyleToken::labelMedium, .fontWeight = 600}));
    EXPECT_EQ(merged.counterStyle, CoreTextStyle{.role = CoreTextStyleToken::labelSmall});
}

TEST(CoreChipStyle, ChainOfSizeShapeAndCallerLetsTheCallerWin)
{
    const CoreChipStyle& sm = CoreChipStyle::defaultsBySize().at(CoreChipSize::sm);
    const CoreChipStyle& pill = CoreChipStyle::shapeDefaults(CoreChipShape::pill);
    // The chain folds left to right, so pill's 9999 corners override whatever radius sm has, and
    // the caller's 3 placed after pill overrides both.
    EXPECT_EQ(resolveStyleChain(CoreChipStyle{}, {sm, pill}).borderRadius, (CoreBorderRadius{9999, 9999, 9999, 9999}));
    const CoreBorderRadius own{3, 3, 3, 3};
    EXPECT_EQ(resolveStyleChain(CoreChipStyle{}, {sm, pill, CoreChipStyle{.borderRadius = own}}).borderRadius, own);
    // Merging the rounded shape must change nothing in sm, so the size row's own radius stands.
    EXPECT_EQ(sm.merge(CoreChipStyle::shapeDefaults(CoreChipShape::rounded)), sm);
}

TEST(CoreChipStyle, SizeRowsAndTheirRemoveButtons)
{
    const auto& rows = CoreChipStyle::defaultsBySize();
    // Comparing addresses demands one shared table, not a fresh copy per call.
    EXPECT_EQ(&rows, &CoreChipStyle::defaultsBySize());
    ASSERT_EQ(rows.size(), 3u);
    const CoreChipStyle& lg = rows.at(CoreChipSize::lg);
    EXPECT_EQ(lg.padding, CoreEdgeInsets(14, 2, 14, 2));
    EXPECT_EQ(lg.height, 40);
    EXPECT_EQ(lg.gapStyle, CoreGapStyle{.size = 6});
    EXPECT_EQ(lg.trailingIconStyle, CoreIconStyle{.size = 16});
    EXPECT_EQ(rows.at(CoreChipSize::md).removeButtonStyle, (CoreButtonStyle{.height = 18, .width = 18}));
    // The arrow reads through the optional, so the sm row must have a remove button style before
    // its radius can be looked at.
    EXPECT_EQ(rows.at(CoreChipSize::sm).removeButtonStyle->borderRadius, (CoreBorderRadius{6, 6, 6, 6}));

    const CoreChipStyle withButton = lg.merge(CoreChipStyle{.removeButtonStyle = CoreButtonStyle{.borderWidth = 0}});
    // A border width of 0 counts as set and is merged in, while the 20 by 20 size of the lg row
    // stays.
    EXPECT_EQ(withButton.removeButtonStyle, (CoreButtonStyle{.borderWidth = 0, .height = 20, .width = 20}));
}

TEST(CoreChipStyle, CastMotionTakesPartInEquality)
{
    EXPECT_NE(CoreChipStyle{.castMotion = CoreCastMotion::reverse}, CoreChipStyle{.castMotion = CoreCastMotion::noShadow});
    // An empty overlay leaves the motion alone, because an unset field never overrides a set one.
    EXPECT_EQ(CoreChipStyle{.castMotion = CoreCastMotion::reverse}.merge(CoreChipStyle{}).castMotion, CoreCastMotion::reverse);
}

TEST(CoreChipColorStyle, SelectedColoursPerColourAndTheFallbackToNeutral)
{
    using T = CoreColorTokens;
    const CoreChipColorStyle& neutral = CoreChipColorStyle::of(CoreChipColor::neutral);
    EXPECT_EQ(neutral.fillColor, CoreColor::fromToken(T::inverseSurface));
    EXPECT_EQ(neutral.onContainerColor, CoreColor::fromToken(T::onSurface));
    const CoreChipColorStyle& primary = CoreChipColorStyle::of(CoreChipColor::primary);
    EXPECT_EQ(primary.containerColor, CoreColor::fromToken(T::primaryContainer));
    EXPECT_EQ(primary.disabledBorderColor, neutral.disabledBorderColor);
    // Accent has no look of its own here: the lookup must return a row equal to the neutral one.
    EXPECT_EQ(CoreChipColorStyle::of(CoreChipColor::accent), neutral);
    EXPECT_EQ(int(CoreChipColor::primary), 2);
}
