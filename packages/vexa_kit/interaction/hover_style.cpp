/*
 * Resolves the hover effect's theme-dependent values. Delays are folded through the core's style
 * chain, given defaults where unset, and passed with the effect time through the reduced-motion
 * rule. The shadow takes its colour and geometry from the theme, while the scale, opacity and
 * brighten amounts keep the struct's defaults.
 */
#include "vexa_kit/interaction/hover_style.h"

#include "vexa_core/component/contracts/hover/core_hover_style.h"
#include "vexa_core/motion/core_cubic_bezier.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

namespace varnel::vexa_kit {

using namespace vexa_core;
using namespace std::chrono_literals;

ResolvedHover resolveHover(const ThemeData& theme, bool reducedMotion, std::optional<std::chrono::milliseconds> enterDelay,
                           std::optional<std::chrono::milliseconds> exitDelay)
{
    // The core's style record holds microseconds, so 300 ms goes in as 300000. Unset stays unset,
    // which lets the fallback below apply.
    const auto micros = [](std::optional<std::chrono::milliseconds> ms) -> std::optional<std::chrono::microseconds> {
        return ms ? std::optional<std::chrono::microseconds>(*ms) : std::nullopt;
    };
    const CoreHoverStyle own{.enterDelay = micros(enterDelay), .exitDelay = micros(exitDelay)};
    const CoreHoverStyle folded = resolveStyleChain(CoreHoverStyle{}, {std::nullopt, own});
    const auto delay = [&](const std::optional<std::chrono::microseconds>& given, std::chrono::milliseconds fallback) {
        // Only an unset delay takes the fallback; an explicit zero is a given value and stays
        // zero. The cast drops nothing from delays that began as whole milliseconds.
        const auto ms = given ? std::chrono::duration_cast<std::chrono::milliseconds>(*given) : fallback;
        return MotionRules::resolveMotionDuration(reducedMotion, ms);
    };
    const CoreShadowLayer layer{.blurRadius = 40, .inset = false, .offsetX = 0, .offsetY = 16, .opacity = 0.125, .spreadRadius = 0};
    const QColor shadow = CoreColorToToolkit::toValue(theme.colorScheme().slot(CoreColorSlot::shadow));
    ResolvedHover resolved;
    resolved.shadows = CoreShadowLayersToToolkit::toValue(CoreShadowLayers{layer}, shadow, theme.geometry());
    resolved.effectDuration = MotionRules::resolveMotionDuration(reducedMotion, 200ms);
    resolved.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{0.42, 0.58, 0, 1});
    resolved.enterDelay = delay(folded.enterDelay, 500ms);
    resolved.exitDelay = delay(folded.exitDelay, 200ms);
    return resolved;
}

} // namespace varnel::vexa_kit
