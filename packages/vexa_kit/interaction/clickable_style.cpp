/*
 * Folds a caller's optional clickable style over fixed fallbacks and the theme into one plain
 * value. The press shift leaves here in scaled units, while the focus ring stays an unscaled core
 * record, the form resolveFocusOutline takes and scales itself; scaling it here as well would
 * count the factor twice.
 */
#include "vexa_kit/interaction/clickable_style.h"

#include "vexa_core/motion/core_cubic_bezier.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

namespace varnel::vexa_kit {

using namespace vexa_core;
using namespace std::chrono_literals;

namespace {

// The cast truncates: 1500 µs gives 1 ms, and anything under 1000 µs gives 0. The fallback applies
// only when no value is given, so an explicit 0 stays 0.
std::chrono::milliseconds clickableMillis(const std::optional<std::chrono::microseconds>& given, std::chrono::milliseconds fallback)
{
    return given ? std::chrono::duration_cast<std::chrono::milliseconds>(*given) : fallback;
}

} // namespace

ResolvedClickable resolveClickable(const ThemeData& theme, bool reducedMotion, const std::optional<CoreClickableStyle>& style)
{
    const CoreClickableStyle folded = resolveStyleChain(CoreClickableStyle{}, {std::nullopt, style});
    const CoreBorderRadius radius = folded.borderRadius.value_or(CoreBorderRadius{4, 4, 4, 4});
    const CoreFocusOutlineStyle base{.offset = 4, .borderColor = theme.colorScheme().slot(CoreColorSlot::focusRing),
                                     .width = 2, .gapColor = CoreColor::fromChannels(0, 0, 0, 0)};
    const std::optional<CoreFocusOutlineStyle>& own = folded.focusOutlineStyle;
    CoreFocusOutlineStyle outline = base.merge(own);
    outline.borderRadius = own && own->borderRadius ? *own->borderRadius : radius;
    // Set after the merge, so the reduced-motion rule also covers a duration the style brought
    // along. It is cut to whole milliseconds first, then widened back to the record's
    // microseconds.
    outline.duration = std::chrono::duration_cast<std::chrono::microseconds>(
            MotionRules::resolveMotionDuration(reducedMotion, clickableMillis(own ? own->duration : std::nullopt, 150ms)));

    // With a scaling of 1.5, a dx of 2 becomes a shift of 3.
    const CoreOffset offset = folded.pressedOffset.value_or(CoreOffset{});
    return ResolvedClickable{
        .focusOutline = outline,
        .pressedScale = folded.pressedScale.value_or(0.97),
        .pressedOffset = QPointF(offset.dx * theme.scaling(), offset.dy * theme.scaling()),
        .disabledOpacity = folded.disabledOpacity.value_or(0.5),
        .motionDuration = MotionRules::resolveMotionDuration(reducedMotion, 150ms),
        .curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{0.42, 0.58, 0, 1}),
        .pressDuration = MotionRules::resolveMotionDuration(reducedMotion, clickableMillis(folded.pressDuration, 100ms)),
    };
}

} // namespace varnel::vexa_kit
