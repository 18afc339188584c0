/*
 * Provides the checkbox's measurements for six component sizes, as partial styles in a table built
 * on first use. Colours, corner radius and minimum height are not set here and stay absent.
 */
#include "vexa_core/component/contracts/checkbox/core_checkbox_style.h"

#include "vexa_core/component/core_style_impl.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreCheckboxStyle, VARNEL_CORE_CHECKBOX_STYLE_FIELDS)

namespace {

// All six parameters are doubles, so swapped arguments still compile. The second row reads as box
// 14, check 10, bar 6, gap 8, label 13 and description 12.
CoreCheckboxStyle sizeRow(double box, double check, double bar, double gap, double label, double description)
{
    return CoreCheckboxStyle{
            .boxSize = box,
            .checkSize = check,
            .indeterminateWidth = bar,
            .gapStyle = CoreGapStyle{.size = gap},
            .labelStyle = CoreTextStyle{.fontSize = label},
            .descriptionStyle = CoreTextStyle{.fontSize = description},
    };
}

} // namespace

const CoreCheckboxStyle& CoreCheckboxStyle::sizeDefaults(CoreComponentSize size)
{
    static const std::array<CoreCheckboxStyle, 6> rows{
            sizeRow(12, 8, 6, 6, 12, 11),   sizeRow(14, 10, 6, 8, 13, 12),  sizeRow(16, 10, 8, 8, 14, 13),
            sizeRow(18, 12, 8, 8, 16, 14),  sizeRow(20, 14, 10, 10, 16, 14), sizeRow(24, 16, 12, 12, 16, 14),
    };
    // Index 2 gives the 16 box; an index above 5 throws std::out_of_range.
    return rows.at(std::size_t(size));
}

} // namespace varnel::vexa_core
