/*
 * Pins down how one theme controller style folds onto another, and which values the size rows of
 * that style and of the form label carry. A merge takes the outer sizes, spacing and radius from
 * the argument, while the nested label and gap styles are merged field by field. The size tests
 * read rows through sizeDefaults and mostly compare nested records whole.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/form_label/core_form_label_style.h"
#include "vexa_core/component/contracts/theme_controller/core_theme_controller_style.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreThemeControllerStyle, MergeReplacesTheRequiredValuesAndMergesTheNestedOnes)
{
    const CoreColor receiverColour(0xFF102030);
    const CoreThemeControllerStyle receiver{
            .outerSize = 40,
            .swatchSize = 32,
            .spacing = 12,
            .borderRadius = {20, 20, 20, 20},
            .labelStyle = {.role = CoreTextStyleToken::labelMedium, .color = receiverColour},
            .gapStyle = {.size = 6},
    };
    const CoreThemeControllerStyle other{
            .outerSize = 40,
            .swatchSize = 24,
            .spacing = 8,
            .borderRadius = {1, 1, 1, 1},
            .labelStyle = {.fontWeight = 600},
            .gapStyle = {.crossSize = 2},
    };
    const CoreThemeControllerStyle merged = receiver.merge(other);
    EXPECT_EQ(merged.outerSize, 40);
    EXPECT_EQ(merged.swatchSize, 24);
    EXPECT_EQ(merged.spacing, 8);
    EXPECT_EQ(merged.borderRadius, (CoreBorderRadius{1, 1, 1, 1}));
    // Role and colour survive from the receiver and only the weight comes from the argument.
    // Replacing the nested record as a unit would lose labelMedium and the colour.
    EXPECT_EQ(merged.labelStyle,
              (CoreTextStyle{.role = CoreTextStyleToken::labelMedium, .fontWeight = 600, .color = receiverColour}));
    EXPECT_EQ(merged.gapStyle, (CoreGapStyle{.size = 6, .crossSize = 2}));
    // An absent link adds nothing, so the chain resolves to the style it started from.
    EXPECT_EQ(resolveStyleChain(receiver, {std::nullopt}), receiver);
}

TEST(CoreThemeControllerStyle, SizeRows)
{
    const auto& sm = CoreThemeControllerStyle::sizeDefaults(CoreThemeControllerSize::sm);
    EXPECT_EQ(sm.outerSize, 32);
    EXPECT_EQ(sm.swatchSize, 24);
    EXPECT_EQ(sm.labelStyle, (CoreTextStyle{.role = CoreTextStyleToken::labelSmall}));
    const auto& lg = CoreThemeControllerStyle::sizeDefaults(CoreThemeControllerSize::lg);
    EXPECT_EQ(lg.outerSize, 48);
    // Half of the outer size, 48 / 2 = 24, so the corners round off completely.
    EXPECT_EQ(lg.borderRadius, (CoreBorderRadius{24, 24, 24, 24}));
    EXPECT_EQ(lg.spacing, 12);
    EXPECT_EQ(lg.gapStyle, (CoreGapStyle{.size = 6}));
}

TEST(CoreFormLabelStyle, SizeRowsSwitchToLabelLargeAboveMedium)
{
    // Both loops expect this colour: between md and lg only the text role changes.
    const CoreColor subdued = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant);
    for (CoreComponentSize size : {CoreComponentSize::xs, CoreComponentSize::sm, CoreComponentSize::md})
        EXPECT_EQ(CoreFormLabelStyle::sizeDefaults(size).textStyle,
                  (CoreTextStyle{.role = CoreTextStyleToken::labelMedium, .color = subdued}));
    for (CoreComponentSize size : {CoreComponentSize::lg, CoreComponentSize::xl, CoreComponentSize::xl2})
        EXPECT_EQ(CoreFormLabelStyle::sizeDefaults(size).textStyle,
                  (CoreTextStyle{.role = CoreTextStyleToken::labelLarge, .color = subdued}));
}
