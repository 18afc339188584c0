/*
 * Builds the look of a settings row in one pass from the theme, the enabled flag and the caller's
 * style. Both texts are put together as core styles first and only then converted with the theme,
 * so merging happens before any theme value is looked up.
 */
#include "vexa_kit/toggle/switch_field_resolver.h"

#include "vexa_kit/convert/core_text_style_to_toolkit.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

namespace varnel::vexa_kit {

ResolvedSwitchField resolveSwitchField(const ThemeData& theme, bool enabled,
                                       const std::optional<vexa_core::CoreSwitchFieldStyle>& style)
{
    using namespace vexa_core;
    using T = CoreColorTokens;
    const CoreSwitchFieldStyle chain = resolveStyleChain(CoreSwitchFieldStyle{}, {std::nullopt, style});
    const double s = theme.scaling();

    ResolvedSwitchField r;
    const CoreTextStyle title = enabled ? CoreSwitchFieldStyle::defaultLabelTextStyle().merge(chain.titleStyle)
                                        : CoreSwitchFieldStyle::defaultDisabledLabelTextStyle();
    // A disabled row skips the merge below and shows exactly this style.
    CoreTextStyle description{.role = CoreTextStyleToken::labelSmall, .color = CoreColor::fromToken(T::onSurfaceSubtle)};
    if (enabled)
        description = description.merge(chain.descriptionStyle);
    r.titleStyle = CoreTextStyleToToolkit::toValue(title, theme);
    r.descriptionStyle = CoreTextStyleToToolkit::toValue(description, theme);
    r.minHeight = 0 * s;
    // Without a caller's on colour the track takes primary; the off colour has no override here.
    r.toggleStyle.onTrackColor = chain.onColor.value_or(CoreColor::fromToken(T::primary));
    r.toggleStyle.offTrackColor = CoreColor::fromToken(T::surfaceContainerHighest);
    return r;
}

} // namespace varnel::vexa_kit
