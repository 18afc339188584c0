/*
 * Supplies the text field's defaults for six sizes and works out the padding around its content.
 * The size rows come from a shared table built on first use; the padding calculation takes a row's
 * padding as its base and lets the field's own settings and the variant override it.
 */
#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include "vexa_core/component/core_style_impl.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreTextFieldStyle, VARNEL_CORE_TEXT_FIELD_STYLE_FIELDS)

namespace {

using Token = CoreTextStyleToken;

// Edge insets are given as left, top, right, bottom, hence the repeated horizontal and vertical
// pair. The button inside the field gets the field's own corner radius.
CoreTextFieldStyle sizeRow(double radius, double minHeight, double horizontal, double vertical, double icon,
                           CoreTextStyleToken text, bool large)
{
    CoreTextFieldStyle row{
            .borderRadius = CoreBorderRadius{radius, radius, radius, radius},
            .minHeight = minHeight,
            .padding = CoreEdgeInsets(horizontal, vertical, horizontal, vertical),
            .iconStyle = CoreIconStyle{.size = icon},
            .textStyle = CoreTextStyle{.role = text},
            .buttonStyle = CoreButtonStyle{.borderRadius = CoreBorderRadius{radius, radius, radius, radius}},
    };
    // The last three sizes put 8 below the label and 8 above the supporting text, and set both
    // supporting and error text to the small body role.
    if (large) {
        row.labelPadding = CoreEdgeInsets(0, 0, 0, 8);
        row.supportingPadding = CoreEdgeInsets(0, 8, 0, 0);
        row.supportingStyle = CoreTextStyle{.role = Token::bodySmall};
        row.errorStyle = CoreTextStyle{.role = Token::bodySmall};
    }
    return row;
}

} // namespace

const CoreTextFieldStyle& CoreTextFieldStyle::sizeDefaults(CoreComponentSize size)
{
    // Indexed by the size's numeric value, so order matters: value 2 gives radius 10, minimum
    // height 40 and padding 12 by 8. A value past 5 throws std::out_of_range.
    static const std::array<CoreTextFieldStyle, 6> rows{
            sizeRow(6, 24, 8, 4, 12, Token::bodyMedium, false),
            sizeRow(8, 32, 10, 6, 14, Token::bodyMedium, false),
            sizeRow(10, 40, 12, 8, 16, Token::bodyMedium, false),
            sizeRow(12, 48, 14, 10, 18, Token::bodyMedium, true),
            sizeRow(14, 56, 16, 12, 20, Token::bodyLarge, true),
            sizeRow(16, 64, 20, 14, 24, Token::bodyLarge, true),
    };
    return rows.at(std::size_t(size));
}

CoreEdgeInsets CoreTextFieldStyle::contentPadding(std::optional<double> minHeight, std::optional<double> height,
                                                  const CoreEdgeInsets& rowPadding, bool singleLine,
                                                  const std::optional<CoreEdgeInsets>& padding,
                                                  std::optional<double> variantHorizontalPadding)
{
    // This also bypasses the variant's horizontal padding.
    if (padding)
        return *padding;
    CoreEdgeInsets result = rowPadding;
    // Only presence counts here, so a height of 0 is still a set height. Every size row has a
    // minimum height; passing the row's value instead of the style's own would keep the vertical
    // padding in place.
    if (singleLine && !minHeight && !height)
        result = result.copyWith({.top = 0, .bottom = 0});
    // A variant padding of 0 is a value too and removes the sides. For a single-line field with no
    // height set, row padding 12, 8, 12, 8 becomes 12, 0, 12, 0 and then 0, 0, 0, 0.
    if (variantHorizontalPadding)
        result = result.copyWith({.left = variantHorizontalPadding, .right = variantHorizontalPadding});
    return result;
}

} // namespace varnel::vexa_core
