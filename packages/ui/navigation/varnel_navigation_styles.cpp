/*
 * Builds the side bar's style records from literal sizes and colour tokens. The row, count and
 * heading take their text from one helper, so they share family, line height and letter spacing
 * and differ in size, weight and colour. Each call makes a fresh record; nothing is kept between
 * calls.
 */
#include "ui/navigation/varnel_navigation_styles.h"

#include "ui/theme/varnel_fonts.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::ui {

namespace {

using vexa_core::CoreColorTokens;
using vexa_core::CoreTextStyle;
using vexa_core::style_rows::token;

CoreTextStyle navigationTextStyle(double size, int weight, const vexa_core::CoreColorToken& colour)
{
    return CoreTextStyle{.fontSize = size,
                         .lineHeight = 1.4,
                         .fontWeight = weight,
                         .letterSpacing = -0.01,
                         .fontFamily = VarnelFonts::interfaceFamily(),
                         .color = token(colour)};
}

} // namespace

vexa_core::CoreNavigationBarStyle varnelNavigationItemStyle(bool collapsed)
{
    constexpr double iconSize = 18;
    // One measure serves both minimums, so an icon-only row is at least 40 by 40.
    constexpr double iconOnly = VarnelNavigationMeasures::collapsedRowBox;
    // The collapsed numbers belong together: 11 + 18 + 11 = 40, padding plus icon, equals the
    // row's minimum height and the icon-only box. Changing the icon size alone breaks that sum.
    // The designated initialisers have to stay in the record's declaration order.
    return vexa_core::CoreNavigationBarStyle{
            .itemPadding = collapsed ? vexa_core::CoreEdgeInsets(11, 0, 11, 0) : vexa_core::CoreEdgeInsets(10, 0, 8, 0),
            .itemBorderRadius = vexa_core::style_rows::radius(collapsed ? 10 : 8),
            .itemMinHeight = collapsed ? 40.0 : 36.0,
            .iconOnlyMinHeight = iconOnly,
            .iconOnlyMinWidth = iconOnly,
            .labelGap = 10,
            .iconStyle = vexa_core::CoreIconStyle{.size = iconSize, .color = token(CoreColorTokens::onSurfaceSubtle)},
            .indicatorColor = token(CoreColorTokens::surfaceContainer),
            .selectedLabelStyle = navigationTextStyle(14, 600, CoreColorTokens::onSurface),
            .labelStyle = navigationTextStyle(14, 500, CoreColorTokens::onSurfaceSubtle),
            .selectedIconStyle = vexa_core::CoreIconStyle{.size = iconSize, .color = token(CoreColorTokens::onSurface)},
    };
}

vexa_core::CoreBadgeStyle varnelNavigationCountStyle()
{
    // onSurfaceVariant is given twice, as foreground and in the text style; change both together
    // to keep them equal.
    return vexa_core::CoreBadgeStyle{
            .backgroundColor = token(CoreColorTokens::surfaceContainerHighest),
            .foregroundColor = token(CoreColorTokens::onSurfaceVariant),
            .padding = vexa_core::style_rows::symmetric(4, 0),
            .height = 18,
            .textStyle = navigationTextStyle(11, 600, CoreColorTokens::onSurfaceVariant),
    };
}

vexa_core::CoreSidebarSectionStyle varnelNavigationSectionStyle()
{
    return vexa_core::CoreSidebarSectionStyle{.labelStyle = navigationTextStyle(12, 500, CoreColorTokens::onSurfaceSubtle)};
}

vexa_core::CoreDividerStyle varnelNavigationRuleStyle()
{
    return vexa_core::CoreDividerStyle{.color = token(CoreColorTokens::surfaceContainerHigh), .thickness = 1};
}

} // namespace varnel::ui
