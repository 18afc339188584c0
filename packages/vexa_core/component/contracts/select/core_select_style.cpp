/*
 * Builds the select's trigger and option styles by merging layers, where the later layer wins.
 * Both trigger styles start from one shared press-only state layer and end with the caller's
 * `triggerStyle`; the option style takes nothing from the record.
 */
#include "vexa_core/component/contracts/select/core_select_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"
#include "vexa_core/component/style_rows.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreSelectStyle, VARNEL_CORE_SELECT_STYLE_FIELDS)

namespace {

const CoreTextFieldStyle& pressOnlyStateLayer()
{
    // Hover and focus are set to 0 rather than left out, so they count as values when this layer
    // is merged.
    static const CoreTextFieldStyle base{.stateLayer = CoreStateLayer{.hover = 0, .focus = 0, .pressed = 0.12}};
    return base;
}

} // namespace

CoreTextFieldStyle CoreSelectStyle::effectiveTriggerStyle() const
{
    using style_rows::token;
    // Only the part that doesn't depend on the record is static; `triggerStyle` differs between
    // records and is merged on each call.
    static const CoreTextFieldStyle enabled = pressOnlyStateLayer().merge(CoreTextFieldStyle{
            .placeholderStyle = CoreTextStyle{.color = token(CoreColorTokens::placeholder)},
            .valueStyle = CoreTextStyle{.color = token(CoreColorTokens::onSurface)},
    });
    return enabled.merge(triggerStyle);
}

CoreTextFieldStyle CoreSelectStyle::effectiveDisabledTriggerStyle() const
{
    return pressOnlyStateLayer().merge(triggerStyle);
}

CoreMenuItemStyle CoreSelectStyle::effectiveOptionStyle() const
{
    static const CoreMenuItemStyle options = CoreMenuItemStyle{.borderRadius = style_rows::radius(6)}.merge(
            CoreMenuItemStyle{.markIconStyle = CoreIconStyle{.color = style_rows::token(CoreColorTokens::onSurface)}});
    return options;
}

} // namespace varnel::vexa_core
