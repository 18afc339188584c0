/*
 * Pins the default look of the checkbox, radio group and switch field as literal numbers, text
 * roles and colour tokens. The expected values are written out here rather than derived from the
 * library's tables, so an edit to a default fails until the matching row is changed too. The size
 * tests walk a local table and look up the library's record for each size. The radio group tests
 * also tie the plain, card and per-variant lookups to one another.
 */
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/checkbox/core_checkbox_style.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_style.h"
#include "vexa_core/component/contracts/radio_group/core_radio_group_variant_style.h"
#include "vexa_core/component/contracts/switch_field/core_switch_field_style.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;
using Size = CoreComponentSize;
using Token = CoreTextStyleToken;

TEST(CoreCheckboxStyle, SizeRowsGiveBoxCheckBarGapAndFontSizes)
{
    // The columns after size follow the order of the checks in the loop; bar is compared with
    // indeterminateWidth, and the last two are font sizes.
    struct Row {
        Size size;
        double box, check, bar, gap, label, description;
    };
    const Row rows[] = {
            {Size::xs, 12, 8, 6, 6, 12, 11},   {Size::sm, 14, 10, 6, 8, 13, 12},  {Size::md, 16, 10, 8, 8, 14, 13},
            {Size::lg, 18, 12, 8, 8, 16, 14},  {Size::xl, 20, 14, 10, 10, 16, 14}, {Size::xl2, 24, 16, 12, 12, 16, 14},
    };
    for (const Row& row : rows) {
        const CoreCheckboxStyle& style = CoreCheckboxStyle::sizeDefaults(row.size);
        // Adds the size name to a failure message, since the same assertions run for six rows.
        SCOPED_TRACE(enumName(row.size).toStdString());
        EXPECT_EQ(style.boxSize, row.box);
        EXPECT_EQ(style.checkSize, row.check);
        EXPECT_EQ(style.indeterminateWidth, row.bar);
        // Compares the whole record, so a row that also set crossSize would fail; the text styles
        // below are held to a lone fontSize in the same way.
        EXPECT_EQ(style.gapStyle, (CoreGapStyle{.size = row.gap}));
        EXPECT_EQ(style.labelStyle, (CoreTextStyle{.fontSize = row.label}));
        EXPECT_EQ(style.descriptionStyle, (CoreTextStyle{.fontSize = row.description}));
        // The size rows leave the radius unset, which is not the same as a radius of zero.
        EXPECT_FALSE(style.borderRadius.has_value());
    }
}

TEST(CoreRadioGroupStyle, PlainRowsBySize)
{
    struct Row {
        Size size;
        double selectedRing, radio, gap, spacing, label;
        // Descriptions are given by text role while labels are given by font size, so a row mixes
        // both kinds of value.
        CoreTextStyleToken description;
    };
    const Row rows[] = {
            {Size::xs, 3, 12, 6, 6, 12, Token::bodyXs},      {Size::sm, 4, 14, 8, 8, 13, Token::bodyXs},
            {Size::md, 4, 16, 8, 8, 14, Token::bodySmall},   {Size::lg, 5, 18, 8, 10, 16, Token::bodyMedium},
            {Size::xl, 5, 20, 10, 12, 16, Token::bodyMedium}, {Size::xl2, 6, 24, 12, 14, 16, Token::bodyMedium},
    };
    const auto& plain = CoreRadioGroupStyle::plainDefaultsBySize();
    for (const Row& row : rows) {
        const CoreRadioGroupStyle& style = plain.at(row.size);
        SCOPED_TRACE(enumName(row.size).toStdString());
        // Ring width and dot size are the same at each size, so they are literals here instead of
        // table columns.
        EXPECT_EQ(style.ringWidth, 1);
        EXPECT_EQ(style.dotSize, 0);
        EXPECT_EQ(style.selectedRingWidth, row.selectedRing);
        EXPECT_EQ(style.radioSize, row.radio);
        EXPECT_EQ(style.gapStyle, (CoreGapStyle{.size = row.gap}));
        EXPECT_EQ(style.itemSpacing, row.spacing);
        EXPECT_EQ(style.labelStyle, (CoreTextStyle{.fontSize = row.label}));
        EXPECT_EQ(style.descriptionStyle, (CoreTextStyle{.role = row.description}));
    }
    // Asking by variant alone gives the medium row, so the default radio is 16 with a selected
    // ring of 4.
    EXPECT_EQ(CoreRadioGroupStyle::sizeDefaultsFor(CoreRadioGroupVariant::defaultVariant), plain.at(Size::md));
}

TEST(CoreRadioGroupStyle, CardDefaultsTakeTheCardTextStylesWithoutThePlainFontSize)
{
    const CoreRadioGroupStyle& card = CoreRadioGroupStyle::sizeDefaultsFor(CoreRadioGroupVariant::card);
    // An exact match on the role shows that the plain medium row's font size of 14 is not carried
    // over; a merge of the two label styles would have kept it.
    EXPECT_EQ(card.labelStyle, (CoreTextStyle{.role = Token::labelLarge}));
    EXPECT_EQ(card.descriptionStyle, (CoreTextStyle{.role = Token::bodyXs}));
    // The card differs from the plain medium row here: 18 against 16 for the radio, and 5 against
    // 4 for the selected ring.
    EXPECT_EQ(card.radioSize, 18);
    EXPECT_EQ(card.selectedRingWidth, 5);
    EXPECT_EQ(card.ringWidth, 1);
    EXPECT_EQ(card.dotSize, 0) << "kept from the plain row";
    EXPECT_EQ(card.cardPadding, CoreEdgeInsets(12, 10, 12, 10));
    EXPECT_EQ(card.cardBorderRadius, (CoreBorderRadius{10, 10, 10, 10}));
    EXPECT_EQ(card.textGapStyle, (CoreGapStyle{.size = 4}));
    EXPECT_EQ(card.itemSpacing, 8);

    const auto& cards = CoreRadioGroupStyle::cardDefaultsBySize();
    // Extra small and medium cards are equal in full, unlike the plain rows, where the radio is 12
    // and 16.
    EXPECT_EQ(cards.at(Size::xs), cards.at(Size::md));
    EXPECT_EQ(cards.at(Size::lg).labelStyle, (CoreTextStyle{.role = Token::labelXl}));
    EXPECT_EQ(cards.at(Size::xl).cardPadding, CoreEdgeInsets(16, 16, 16, 16));
    EXPECT_EQ(cards.at(Size::xl).textGapStyle, (CoreGapStyle{.size = 2}));
    EXPECT_EQ(cards.at(Size::xl2).labelStyle, (CoreTextStyle{.role = Token::titleMedium}));
    EXPECT_EQ(cards.at(Size::xl2).descriptionStyle, (CoreTextStyle{.role = Token::bodyMedium}));
    EXPECT_EQ(cards.at(Size::xl2).gapStyle, (CoreGapStyle{.size = 12}));
}

TEST(CoreRadioGroupVariantStyle, BothVariantsShareOneRow)
{
    const auto& row = CoreRadioGroupVariantStyle::of(CoreRadioGroupVariant::defaultVariant);
    // Compares values, not addresses, so the variants may have separate rows as long as the
    // contents match.
    EXPECT_EQ(row, CoreRadioGroupVariantStyle::of(CoreRadioGroupVariant::card));
    EXPECT_EQ(row.selectedRingColor, CoreColor::fromToken(CoreColorTokens::primary));
    EXPECT_EQ(row.fillColor, CoreColor(0));
    EXPECT_EQ(row.disabledFillColor, CoreColor::fromToken(CoreColorTokens::disabledContainer));
}

TEST(CoreSwitchFieldStyle, DefaultLabelStylesDifferOnlyInColour)
{
    const CoreTextStyle& enabled = CoreSwitchFieldStyle::defaultLabelTextStyle();
    const CoreTextStyle& disabled = CoreSwitchFieldStyle::defaultDisabledLabelTextStyle();
    EXPECT_EQ(enabled.role, Token::labelLarge);
    EXPECT_EQ(enabled.fontWeight, 500);
    EXPECT_EQ(enabled.color, CoreColor::fromToken(CoreColorTokens::onSurface));
    // Swapping the enabled colour into the disabled style must give the enabled style exactly,
    // which proves that no field other than colour differs.
    EXPECT_EQ(disabled.copyWith({.color = CoreColor::fromToken(CoreColorTokens::onSurface)}), enabled);
    EXPECT_EQ(disabled.color, CoreColor::fromToken(CoreColorTokens::onSurfaceVariant));
    // Comparing addresses shows that a second call returns the same object, so a reference kept by
    // a caller still refers to the shared default.
    EXPECT_EQ(&CoreSwitchFieldStyle::defaultLabelTextStyle(), &enabled) << "built once";
}
