/*
 * Turns an optional caller style into a divider's colour, resolved in the theme's scheme, and its
 * thickness, fitted to the theme's geometry and scaling.
 */
#include "vexa_kit/display/divider_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <array>

namespace varnel::vexa_kit {

ResolvedDivider resolveDivider(const ThemeData& theme, const std::optional<vexa_core::CoreDividerStyle>& callerStyle)
{
    using namespace vexa_core;
    // Static storage keeps this list alive after the call returns.
    static constexpr std::array<CoreColorToken, 1> outlineFallback{CoreColorTokens::outline};
    const CoreDividerStyle style = resolveStyleChain(CoreDividerStyle{}, {std::nullopt, callerStyle});
    ResolvedDivider r;
    r.color = CoreColorToToolkit::toValue(theme.colorScheme().resolve(
            style.color.value_or(CoreColor::fromToken(CoreColorTokens::outlineVariant, 1.0, outlineFallback))));
    // The default of 1 is applied before the stroke-width rule, so it is adjusted just like a
    // caller's thickness.
    r.thickness = resolveStrokeWidth(style.thickness.value_or(1), theme.geometry(), theme.scaling());
    return r;
}

} // namespace varnel::vexa_kit
