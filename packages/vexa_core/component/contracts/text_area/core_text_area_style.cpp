/*
 * Holds the six size rows of the text area and hands them out by size. A helper turns a few
 * numbers per size into a full style record, and the table of rows is built once and shared by all
 * callers.
 */
#include "vexa_core/component/contracts/text_area/core_text_area_style.h"

#include "vexa_core/component/core_style_impl.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreTextAreaStyle, VARNEL_CORE_TEXT_AREA_STYLE_FIELDS)

namespace {

using Token = CoreTextStyleToken;

// One radius serves all four corners and one padding all four sides. Fields not named here stay as
// the record initialises them, so colours, for instance, have to come from elsewhere.
CoreTextAreaStyle sizeRow(double radius, double minHeight, double padding, double icon, CoreTextStyleToken text, bool large)
{
    CoreTextAreaStyle row{
            .borderRadius = CoreBorderRadius{radius, radius, radius, radius},
            .minHeight = minHeight,
            .padding = CoreEdgeInsets(padding, padding, padding, padding),
            .iconStyle = CoreIconStyle{.size = icon},
            .textStyle = CoreTextStyle{.role = text},
    };
    // Only the last three rows set the gaps and the supporting text role; the smaller ones leave
    // them to other styles.
    if (large) {
        row.labelGapStyle = CoreGapStyle{.size = 8};
        row.supportingGapStyle = CoreGapStyle{.size = 8};
        row.supportingStyle = CoreTextStyle{.role = Token::bodySmall};
    }
    return row;
}

} // namespace

const CoreTextAreaStyle& CoreTextAreaStyle::sizeDefaults(CoreComponentSize size)
{
    // The size's numeric value is the index, so the rows must keep the order of the size
    // enumerators: value 3 gives radius 12, minimum height 112, padding 14 and icon 18. A value
    // past 5 makes the lookup throw std::out_of_range.
    static const std::array<CoreTextAreaStyle, 6> rows{
            sizeRow(6, 100, 8, 12, Token::bodyMedium, false),  sizeRow(8, 104, 10, 14, Token::bodyMedium, false),
            sizeRow(10, 108, 12, 16, Token::bodyMedium, false), sizeRow(12, 112, 14, 18, Token::bodyMedium, true),
            sizeRow(14, 122, 16, 20, Token::bodyLarge, true),   sizeRow(16, 130, 20, 24, Token::bodyLarge, true),
    };
    return rows.at(std::size_t(size));
}

} // namespace varnel::vexa_core
