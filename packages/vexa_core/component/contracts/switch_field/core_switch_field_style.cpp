/*
 * Builds the two default title text styles of a switch field through one helper, so they share
 * role and weight and differ only in their colour token.
 */
#include "vexa_core/component/contracts/switch_field/core_switch_field_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreSwitchFieldStyle, VARNEL_CORE_SWITCH_FIELD_STYLE_FIELDS)

namespace {

// The colour is wrapped as a token reference rather than given here as a fixed colour value.
CoreTextStyle labelLarge500(const CoreColorToken& color)
{
    return CoreTextStyle{.role = CoreTextStyleToken::labelLarge, .fontWeight = 500, .color = CoreColor::fromToken(color)};
}

} // namespace

const CoreTextStyle& CoreSwitchFieldStyle::defaultLabelTextStyle()
{
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // returned reference.
    static const CoreTextStyle style = labelLarge500(CoreColorTokens::onSurface);
    return style;
}

const CoreTextStyle& CoreSwitchFieldStyle::defaultDisabledLabelTextStyle()
{
    static const CoreTextStyle style = labelLarge500(CoreColorTokens::onSurfaceVariant);
    return style;
}

} // namespace varnel::vexa_core
