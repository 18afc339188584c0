/*
 * Builds the alert's defaults: a shared title style and a table holding one partial style per
 * layout. Colours other than the title's, the border and the description fields are not named in
 * either row, so a row alone is not a complete style.
 */
#include "vexa_core/component/contracts/alert/core_alert_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreAlertStyle, VARNEL_CORE_ALERT_STYLE_FIELDS)

const CoreTextStyle& CoreAlertStyle::defaultTitleStyle()
{
    static const CoreTextStyle style{.role = CoreTextStyleToken::labelLarge, .fontWeight = 600};
    return style;
}

const std::map<CoreAlertLayout, CoreAlertStyle>& CoreAlertStyle::defaultsByLayout()
{
    using style_rows::token;
    // The stacked row copies `defaultTitleStyle()` while this table is built; that is a
    // function-local static too, so it is ready whichever of the two is asked for first. Stacked
    // padding differs between its sides, 16 against 12, and so is directional; inline has 14 on
    // both.
    static const std::map<CoreAlertLayout, CoreAlertStyle> defaults{
            {CoreAlertLayout::stacked,
             CoreAlertStyle{.titleColor = token(CoreColorTokens::onSurface),
                            .padding = CoreEdgeInsets::directional(16, 12, 12, 12),
                            .minHeight = 64,
                            .gapStyle = CoreGapStyle{.size = 12},
                            .titleStyle = defaultTitleStyle(),
                            .iconStyle = CoreIconStyle{.size = 18}}},
            {CoreAlertLayout::inline_,
             CoreAlertStyle{.titleColor = token(CoreColorTokens::onSurfaceVariant),
                            .padding = CoreEdgeInsets(14, 10, 14, 10),
                            .minHeight = 0,
                            .gapStyle = CoreGapStyle{.size = 10},
                            .titleStyle = CoreTextStyle{.role = CoreTextStyleToken::bodySmall},
                            .iconStyle = CoreIconStyle{.size = 16}}},
    };
    return defaults;
}

} // namespace varnel::vexa_core
