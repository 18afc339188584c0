/*
 * Builds the toggle's size rows, from which a lookup by size picks one. The helper derives the
 * thumb's travel from the track and thumb sizes, and the rows leave colours unset.
 */
#include "vexa_core/component/contracts/toggle/core_toggle_style.h"

#include "vexa_core/component/core_style_impl.h"

#include <map>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreToggleStyle, VARNEL_CORE_TOGGLE_STYLE_FIELDS)

namespace {

// Used for both the inset and the travel, so the two cannot drift apart.
constexpr double padding = 2;

CoreToggleStyle sizeRow(double trackWidth, double trackHeight, double thumbSize, double gap, CoreTextStyleToken label)
{
    // For `sm` the travel is 32 - 12 - 2 * 2 = 16: the thumb runs from 2 to 18 and its far edge
    // ends at 30, 2 short of the track's end.
    return CoreToggleStyle{
            .borderRadius = CoreBorderRadius{9999, 9999, 9999, 9999},
            .trackWidth = trackWidth,
            .trackHeight = trackHeight,
            .thumbSize = thumbSize,
            .thumbTravel = trackWidth - thumbSize - 2 * padding,
            .padding = CoreEdgeInsets(padding, padding, padding, padding),
            .gapStyle = CoreGapStyle{.size = gap},
            .labelStyle = CoreTextStyle{.role = label},
    };
}

} // namespace

const CoreToggleStyle& CoreToggleStyle::sizeDefaults(CoreComponentSize size)
{
    using Size = CoreComponentSize;
    // Each track height is the thumb plus both paddings, as in 12 + 4 = 16, which leaves the thumb
    // no vertical slack.
    static const std::map<Size, CoreToggleStyle> rows{
            {Size::sm, sizeRow(32, 16, 12, 6, CoreTextStyleToken::bodySmall)},
            {Size::md, sizeRow(36, 20, 16, 8, CoreTextStyleToken::bodyMedium)},
            {Size::lg, sizeRow(40, 24, 20, 8, CoreTextStyleToken::bodyLarge)},
            {Size::xl, sizeRow(44, 28, 24, 10, CoreTextStyleToken::bodyLarge)},
            {Size::xl2, sizeRow(48, 32, 28, 10, CoreTextStyleToken::bodyLarge)},
    };
    return resolveSizeRow(rows, size);
}

} // namespace varnel::vexa_core
