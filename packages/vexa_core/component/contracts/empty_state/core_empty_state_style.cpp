/*
 * Supplies the default rows of an empty state from two separate tables, one picked by variant and
 * one by tone. Each table is built on first use and its rows are returned by reference. Both kinds
 * of row write into iconStyle, the variant its size and the tone its colour, so combining them
 * takes a merge inside that field, not a copy of one over the other.
 */
#include "vexa_core/component/contracts/empty_state/core_empty_state_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreEmptyStateStyle, VARNEL_CORE_EMPTY_STATE_STYLE_FIELDS)

namespace {

using T = CoreColorTokens;
using style_rows::token;

struct Gaps {
    double icon, title, action;
};

CoreEmptyStateStyle variantRow(CoreEdgeInsets padding, double minHeight, double iconSize, double circle, Gaps gaps,
                               CoreTextStyle title, CoreTextStyle description)
{
    // Designated initialisers must follow the order of the field list. maxWidth,
    // iconBackgroundColor and iconBorderRadius are left unset here.
    return CoreEmptyStateStyle{
            .padding = padding,
            .minHeight = minHeight,
            .iconGapStyle = CoreGapStyle{.size = gaps.icon},
            .titleGapStyle = CoreGapStyle{.size = gaps.title},
            .actionGapStyle = CoreGapStyle{.size = gaps.action},
            .iconStyle = CoreIconStyle{.size = iconSize},
            .iconContainerSize = circle,
            .titleStyle = title,
            .descriptionStyle = description,
    };
}

CoreEmptyStateStyle toneRow(const CoreColorToken& icon, const CoreColorToken& circle)
{
    return CoreEmptyStateStyle{.iconStyle = CoreIconStyle{.color = token(icon)}, .iconBackgroundColor = token(circle)};
}

} // namespace

const CoreEmptyStateStyle& CoreEmptyStateStyle::variantDefaults(CoreEmptyStateVariant variant)
{
    using Token = CoreTextStyleToken;
    const auto role = [](const CoreTextStyleToken& token) { return CoreTextStyle{.role = token}; };
    // Rows stand in enumerator order because the value is the index: compact is 1 and gets padding
    // 24, circle 48 and gaps 12, 6 and 16. Only the normal row gives the description a colour.
    static const std::array<CoreEmptyStateStyle, 3> rows{{
            variantRow(CoreEdgeInsets(32, 32, 32, 32), 240, 28, 64, {16, 8, 24}, role(Token::titleMedium),
                       CoreTextStyle{.role = Token::bodyMedium, .color = token(T::onSurfaceVariant)}),
            variantRow(CoreEdgeInsets(24, 24, 24, 24), 0, 20, 48, {12, 6, 16}, role(Token::titleSmall),
                       role(Token::bodySmall)),
            variantRow(CoreEdgeInsets(32, 40, 32, 40), 240, 32, 72, {20, 8, 24}, role(Token::titleLarge),
                       role(Token::bodyLarge)),
    }};
    return rows.at(std::size_t(variant));
}

const CoreEmptyStateStyle& CoreEmptyStateStyle::toneDefaults(CoreEmptyStateTone tone)
{
    // Order follows the tone enum: failure is 1 and picks error on errorContainer.
    static const std::array<CoreEmptyStateStyle, 3> rows{{
            toneRow(T::onSurfaceVariant, T::surfaceContainerHigh),
            toneRow(T::error, T::errorContainer),
            toneRow(T::success, T::successContainer),
    }};
    // An out-of-range value makes at() throw std::out_of_range.
    return rows.at(std::size_t(tone));
}

} // namespace varnel::vexa_core
