/*
 * Holds the starting look of the ThemeController for each size. A lookup by size returns a row
 * built once by a helper, which fills in what the sizes share.
 */
#include "vexa_core/component/contracts/theme_controller/core_theme_controller_style.h"

#include "vexa_core/component/core_style_impl.h"

#include <array>

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE_WITHOUT_COPY(CoreThemeControllerStyle, VARNEL_CORE_THEME_CONTROLLER_STYLE_FIELDS)

namespace {

// Spacing 12 and gap 6 are the same at every size.
CoreThemeControllerStyle sizeRow(double outer, double swatch, double radius, CoreTextStyleToken label)
{
    return CoreThemeControllerStyle{
            .outerSize = outer,
            .swatchSize = swatch,
            .spacing = 12,
            .borderRadius = CoreBorderRadius{radius, radius, radius, radius},
            .labelStyle = CoreTextStyle{.role = label},
            .gapStyle = CoreGapStyle{.size = 6},
    };
}

} // namespace

const CoreThemeControllerStyle& CoreThemeControllerStyle::sizeDefaults(CoreThemeControllerSize size)
{
    // Each radius is half the outer size (32 and 16, 40 and 20, 48 and 24), so changing one means
    // changing the other.
    static const std::array<CoreThemeControllerStyle, 3> rows{
            sizeRow(32, 24, 16, CoreTextStyleToken::labelSmall),
            sizeRow(40, 32, 20, CoreTextStyleToken::labelMedium),
            sizeRow(48, 40, 24, CoreTextStyleToken::labelLarge),
    };
    // The enum value is the index, so the rows must keep the order sm, md, lg.
    return rows.at(std::size_t(size));
}

} // namespace varnel::vexa_core
