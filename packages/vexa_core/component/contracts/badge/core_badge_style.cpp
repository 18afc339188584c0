/*
 * Supplies two layers of a badge's style, one chosen by size and one by form. Both tables are
 * arrays indexed by the enum's numeric value, so their rows must stay in enumerator order; `at`
 * throws for a value past the end. Neither layer sets a colour.
 */
#include "vexa_core/component/contracts/badge/core_badge_style.h"

#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreBadgeStyle, VARNEL_CORE_BADGE_STYLE_FIELDS)

namespace {

using style_rows::radius;

// Padding is horizontal only; the vertical measure is carried by `height`.
CoreBadgeStyle sizeRow(double corner, double horizontal, double height, double gap, const CoreTextStyleToken& role,
                       double iconSize, double dotSize, double leadingDotSize)
{
    return CoreBadgeStyle{
            .borderRadius = radius(corner),
            .padding = style_rows::symmetric(horizontal, 0),
            .height = height,
            .gapStyle = CoreGapStyle{.size = gap},
            .textStyle = CoreTextStyle{.role = role},
            .iconStyle = CoreIconStyle{.size = iconSize},
            .dotSize = dotSize,
            .leadingDotSize = leadingDotSize,
    };
}

} // namespace

const CoreBadgeStyle& CoreBadgeStyle::sizeDefaults(CoreComponentSize size)
{
    using Token = CoreTextStyleToken;
    // The first two rows share radius, padding, gap and text role, and differ in height, icon and
    // `dotSize`. Over the table `dotSize` grows from 4 to 16 but `leadingDotSize` only from 4 to
    // 8.
    static const std::array<CoreBadgeStyle, 6> rows{{
            sizeRow(4, 6, 18, 4, Token::labelXs, 10, 4, 4),
            sizeRow(4, 6, 20, 4, Token::labelXs, 12, 6, 4),
            sizeRow(6, 8, 24, 4, Token::labelSmall, 14, 8, 6),
            sizeRow(6, 10, 28, 4, Token::labelMedium, 16, 12, 6),
            sizeRow(8, 12, 32, 6, Token::labelLarge, 16, 16, 6),
            sizeRow(8, 12, 36, 6, Token::labelXl, 18, 16, 8),
    }};
    return rows.at(std::size_t(size));
}

const CoreBadgeStyle& CoreBadgeStyle::formDefaults(CoreBadgeForm form)
{
    // Rows follow label, count, dot. The count names only a weight in its text style, leaving the
    // role unset so that the nested merge can keep the size row's role.
    static const std::array<CoreBadgeStyle, 3> rows{{
            {},
            {.borderRadius = radius(style_rows::pill), .textStyle = CoreTextStyle{.fontWeight = 600}},
            {.borderRadius = radius(style_rows::pill)},
    }};
    return rows.at(std::size_t(form));
}

} // namespace varnel::vexa_core
