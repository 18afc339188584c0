/*
 * Defines the navigation bar style and three fixed text styles for its labels. The three share one
 * helper and differ only in colour token and weight.
 */
#include "vexa_core/component/contracts/navigation_bar/core_navigation_bar_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreNavigationBarStyle, VARNEL_CORE_NAVIGATION_BAR_STYLE_FIELDS)

namespace {

// The initialisers must stay in the declaration order of CoreTextStyle's fields, as C++ requires.
CoreTextStyle labelSmall(const CoreColorToken& color, int weight)
{
    return CoreTextStyle{.role = CoreTextStyleToken::labelSmall, .fontWeight = weight, .color = style_rows::token(color)};
}

} // namespace

const CoreTextStyle& CoreNavigationBarStyle::defaultSectionLabelTextStyle()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference;
    // the two functions below do the same.
    static const CoreTextStyle style = labelSmall(CoreColorTokens::onSurfaceSubtle, 600);
    return style;
}

const CoreTextStyle& CoreNavigationBarStyle::defaultSelectedLabelTextStyle()
{
    static const CoreTextStyle style = labelSmall(CoreColorTokens::onSurface, 700);
    return style;
}

const CoreTextStyle& CoreNavigationBarStyle::defaultDisabledSelectedLabelTextStyle()
{
    static const CoreTextStyle style = labelSmall(CoreColorTokens::disabledContent, 700);
    return style;
}

} // namespace varnel::vexa_core
