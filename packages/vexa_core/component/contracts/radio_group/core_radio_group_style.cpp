/*
 * Builds the default measurements of a radio group, as one table of plain rows and one of card
 * rows by size, and combines their `md` rows into the record for each variant. The rows are
 * partial: they hold sizes, spacing and text but no colours. Tables and combined records are built
 * on first use and live on as shared constants.
 */
#include "vexa_core/component/contracts/radio_group/core_radio_group_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreRadioGroupStyle, VARNEL_CORE_RADIO_GROUP_STYLE_FIELDS)

namespace {

using Size = CoreComponentSize;
using Token = CoreTextStyleToken;

// Plain labels get a bare font size, while descriptions name a text role.
CoreRadioGroupStyle plainRow(double selectedRing, double radio, double gap, double spacing, double labelSize,
                             CoreTextStyleToken description)
{
    return CoreRadioGroupStyle{
            .ringWidth = 1,
            .selectedRingWidth = selectedRing,
            .radioSize = radio,
            .dotSize = 0,
            .gapStyle = CoreGapStyle{.size = gap},
            .itemSpacing = spacing,
            .labelStyle = CoreTextStyle{.fontSize = labelSize},
            .descriptionStyle = CoreTextStyle{.role = description},
    };
}

// `dotSize` is left out here, so a card's 0 comes from the plain row it is merged onto. `gap`
// serves twice, as the space beside the radio and as the space between items.
CoreRadioGroupStyle cardRow(double gap, CoreTextStyleToken label, CoreTextStyleToken description, double textGap,
                            double horizontal, double vertical, double radius)
{
    return CoreRadioGroupStyle{
            .ringWidth = 1,
            .selectedRingWidth = 5,
            .radioSize = 18,
            .gapStyle = CoreGapStyle{.size = gap},
            .itemSpacing = gap,
            .labelStyle = CoreTextStyle{.role = label},
            .descriptionStyle = CoreTextStyle{.role = description},
            .textGapStyle = CoreGapStyle{.size = textGap},
            .cardPadding = CoreEdgeInsets(horizontal, vertical, horizontal, vertical),
            .cardBorderRadius = CoreBorderRadius{radius, radius, radius, radius},
    };
}

} // namespace

const std::map<CoreComponentSize, CoreRadioGroupStyle>& CoreRadioGroupStyle::plainDefaultsBySize()
{
    static const std::map<Size, CoreRadioGroupStyle> rows{
            {Size::xs, plainRow(3, 12, 6, 6, 12, Token::bodyXs)},
            {Size::sm, plainRow(4, 14, 8, 8, 13, Token::bodyXs)},
            {Size::md, plainRow(4, 16, 8, 8, 14, Token::bodySmall)},
            {Size::lg, plainRow(5, 18, 8, 10, 16, Token::bodyMedium)},
            {Size::xl, plainRow(5, 20, 10, 12, 16, Token::bodyMedium)},
            {Size::xl2, plainRow(6, 24, 12, 14, 16, Token::bodyMedium)},
    };
    return rows;
}

const std::map<CoreComponentSize, CoreRadioGroupStyle>& CoreRadioGroupStyle::cardDefaultsBySize()
{
    static const std::map<Size, CoreRadioGroupStyle> rows = [] {
        // The three smallest sizes share one row, so a change to it alters all of them, including
        // the `md` row that the card defaults use.
        const CoreRadioGroupStyle small = cardRow(8, Token::labelLarge, Token::bodyXs, 4, 12, 10, 10);
        return std::map<Size, CoreRadioGroupStyle>{
                {Size::xs, small},
                {Size::sm, small},
                {Size::md, small},
                {Size::lg, cardRow(12, Token::labelXl, Token::bodySmall, 4, 14, 12, 12)},
                {Size::xl, cardRow(12, Token::titleSmall, Token::bodySmall, 2, 16, 16, 16)},
                {Size::xl2, cardRow(12, Token::titleMedium, Token::bodyMedium, 2, 20, 20, 20)},
        };
    }();
    return rows;
}

const CoreRadioGroupStyle& CoreRadioGroupStyle::sizeDefaultsFor(CoreRadioGroupVariant variant)
{
    // Must stay ahead of `card`, whose initialiser reads it.
    static const CoreRadioGroupStyle plain = plainDefaultsBySize().at(Size::md);
    static const CoreRadioGroupStyle card = [] {
        const CoreRadioGroupStyle& cardMd = cardDefaultsBySize().at(Size::md);
        // With `md`, the card's ring 5 and radio 18 win over the plain 4 and 16. A nested merge
        // alone would leave the plain label's font size 14 beside the card's `labelLarge` role.
        return plain.merge(cardMd).copyWith({.labelStyle = cardMd.labelStyle, .descriptionStyle = cardMd.descriptionStyle});
    }();
    return variant == CoreRadioGroupVariant::card ? card : plain;
}

} // namespace varnel::vexa_core
