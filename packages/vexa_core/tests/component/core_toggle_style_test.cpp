/*
 * Fixes the design values of the toggle and the toggle group, and the equality rules of a group
 * item. The size tests loop over sizes and compare the rows that sizeDefaults returns, naming the
 * size so that a failure inside the loop can be placed. The variant test ties colours to theme
 * tokens or to literal white. The item test checks that equality reacts to the label flag and the
 * icon, and that a copy hashes alike.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/toggle/core_toggle_style.h"
#include "vexa_core/component/contracts/toggle/core_toggle_variant_style.h"
#include "vexa_core/component/contracts/toggle_group/core_toggle_group_item.h"
#include "vexa_core/component/contracts/toggle_group/core_toggle_group_style.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using Size = CoreComponentSize;

TEST(CoreToggleStyle, SizeRowsPutTheOnThumbAgainstTheFarPaddingEdge)
{
    struct Row {
        Size size;
        double trackWidth, trackHeight, thumbSize, gap;
        CoreTextStyleToken label;
    };
    // The track width is the thumb size plus the travel of 16 plus 2 of padding on either side, so
    // the thumb at full travel stops at the far padding edge. For md that is 16 + 16 + 4 = 36,
    // with a height of 16 + 4 = 20. Changing one number means changing the others with it.
    const Row rows[] = {
            {Size::sm, 32, 16, 12, 6, CoreTextStyleToken::bodySmall},
            {Size::md, 36, 20, 16, 8, CoreTextStyleToken::bodyMedium},
            {Size::lg, 40, 24, 20, 8, CoreTextStyleToken::bodyLarge},
            {Size::xl, 44, 28, 24, 10, CoreTextStyleToken::bodyLarge},
            {Size::xl2, 48, 32, 28, 10, CoreTextStyleToken::bodyLarge},
    };
    for (const Row& row : rows) {
        const CoreToggleStyle& style = CoreToggleStyle::sizeDefaults(row.size);
        SCOPED_TRACE(enumName(row.size).toStdString());
        EXPECT_EQ(style.trackWidth, row.trackWidth);
        EXPECT_EQ(style.trackHeight, row.trackHeight);
        EXPECT_EQ(style.thumbSize, row.thumbSize);
        EXPECT_EQ(style.thumbTravel, 16);
        EXPECT_EQ(style.padding, CoreEdgeInsets(2, 2, 2, 2));
        // Far more than half of the tallest track, 32 / 2 = 16, so the ends are fully round at
        // each size.
        EXPECT_EQ(style.borderRadius, (CoreBorderRadius{9999, 9999, 9999, 9999}));
        EXPECT_EQ(style.gapStyle, (CoreGapStyle{.size = row.gap}));
        EXPECT_EQ(style.labelStyle, (CoreTextStyle{.role = row.label}));
    }
    // The smallest size has no measurements of its own and shares those of sm.
    EXPECT_EQ(CoreToggleStyle::sizeDefaults(Size::xs), CoreToggleStyle::sizeDefaults(Size::sm));
}

TEST(CoreToggleVariantStyle, DefaultRowThumbsOffAreOpaqueWhite)
{
    const auto& row = CoreToggleVariantStyle::of(CoreToggleVariant::defaultVariant);
    EXPECT_EQ(row.onTrackColor, CoreColor::fromToken(CoreColorTokens::primary));
    EXPECT_EQ(row.offTrackColor, CoreColor::fromToken(CoreColorTokens::surfaceContainerHighest));
    // A literal rather than a token, so the off thumb does not follow the colour scheme.
    EXPECT_EQ(row.offThumbColor, CoreColor(0xFFFFFFFF));
    EXPECT_EQ(row.disabledOffThumbColor, CoreColor(0xFFFFFFFF));
    EXPECT_EQ(row.disabledOnThumbColor, CoreColor::fromToken(CoreColorTokens::surface));
    EXPECT_EQ(row.offWashColor, CoreColor::fromToken(CoreColorTokens::onSurface));
}

TEST(CoreToggleGroupStyle, OnlySmallHasItsOwnRow)
{
    // Only the height is given, so the other fields must equal the record's own defaults.
    const CoreToggleGroupStyle md{.itemHeight = 32};
    for (Size size : {Size::xs, Size::md, Size::lg, Size::xl2})
        EXPECT_EQ(CoreToggleGroupStyle::sizeDefaults(size), md) << enumName(size).toStdString();
    const CoreToggleGroupStyle& sm = CoreToggleGroupStyle::sizeDefaults(Size::sm);
    EXPECT_EQ(sm.borderRadius, (CoreBorderRadius{8, 8, 8, 8}));
    EXPECT_EQ(sm.padding, CoreEdgeInsets(3, 3, 3, 3));
    EXPECT_EQ(sm.itemPadding, CoreEdgeInsets(0, 0, 0, 0));
    EXPECT_EQ(sm.itemHeight, 26);
    for (const auto& label : {sm.labelStyle, sm.selectedLabelStyle, sm.disabledLabelStyle})
        EXPECT_EQ(label, (CoreTextStyle{.role = CoreTextStyleToken::labelMedium}));
    EXPECT_EQ(sm.copyWith({.itemHeight = 30}).itemHeight, 30);
}

TEST(CoreToggleGroupItem, ItemsDifferingOnlyInShowLabelAreUnequal)
{
    using Item = CoreToggleGroupItem<int, QString>;
    const Item labelled{.value = 1, .label = "목록", .icon = QStringLiteral("list")};
    // Starting from a copy leaves showLabel as the one field that can differ.
    Item iconOnly = labelled;
    iconOnly.showLabel = false;
    EXPECT_NE(labelled, iconOnly);
    EXPECT_EQ(labelled, (Item{.value = 1, .label = "목록", .icon = QStringLiteral("list")}));
    EXPECT_EQ(qHash(labelled), qHash(Item(labelled)));
    EXPECT_NE(labelled, (Item{.value = 1, .label = "목록"}));
}
