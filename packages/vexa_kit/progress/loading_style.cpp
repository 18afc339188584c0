/*
 * Computes a loading indicator in two stages: `resolveLoading` fixes colours, measures and the
 * loop period from theme and style, and `loadingFrameAt` places the arc, dots, bar segment and
 * pulse ring for one progress value. The frame covers all the indicators whatever the variant,
 * which affects only the period here. The second stage reads nothing but the resolution and t, so
 * equal inputs give equal frames.
 */
#include "vexa_kit/progress/loading_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/component/core_style.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// These measures are unscaled; the theme's scaling is applied in resolveLoading.
constexpr double loadingDefaultSize = 16;
constexpr double loadingDefaultStroke = 2;
constexpr double loadingDefaultDot = 4;
constexpr double loadingDefaultBarHeight = 2;
constexpr double loadingRowTrackOpacity = 0.2;

double loadingEase(double t)
{
    return loadingCurve().valueForProgress(std::clamp(t, 0.0, 1.0));
}

} // namespace

ResolvedLoading resolveLoading(const ThemeData& theme, bool reducedMotion, const std::optional<CoreLoadingStyle>& style,
                               CoreLoadingTone tone, CoreLoadingVariant variant)
{
    const CoreLoadingStyle chain = resolveStyleChain(CoreLoadingStyle{}, {std::nullopt, std::nullopt, style});
    const CoreLoadingStyle& row = CoreLoadingStyle::toneDefaults(tone);
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const double s = theme.scaling();
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };
    const auto faded = [](QColor c, double factor) {
        c.setAlphaF(float(std::clamp(c.alphaF() * factor, 0.0, 1.0)));
        return c;
    };

    ResolvedLoading r;
    const bool sizeGiven = chain.size.has_value();
    const double size = chain.size.value_or(loadingDefaultSize);
    r.size = size * s;

    // The track below takes the caller's colour, then the caller's opacity, and only then the
    // tone's own colour or opacity. An opacity fades this resolved colour by multiplying its
    // alpha: 0.5 at 0.2 becomes 0.1.
    r.color = toQt(chain.color.value_or(row.color.value_or(CoreColor())));
    if (chain.trackColor)
        r.trackColor = toQt(*chain.trackColor);
    else if (chain.trackOpacity)
        r.trackColor = faded(r.color, *chain.trackOpacity);
    else if (row.trackColor)
        r.trackColor = toQt(*row.trackColor);
    else
        r.trackColor = faded(r.color, row.trackOpacity.value_or(loadingRowTrackOpacity));

    r.strokeWidth = resolveStrokeWidth(chain.strokeWidth.value_or(loadingDefaultStroke), theme.geometry(), s);
    r.sweep = std::numbers::pi / 2;
    // A given size scales the dots and bar height in proportion unless they are set themselves:
    // size 32 gives a dot of 8 and a bar height of 4. At 16 the ratios equal the defaults, 4 and
    // 2.
    r.dotSize = chain.dotSize.value_or(sizeGiven ? size * 0.25 : loadingDefaultDot) * s;
    r.dotGap = r.dotSize / 2;
    r.barWidth = 2 * r.size;
    r.barHeight = chain.barHeight.value_or(sizeGiven ? size * 0.125 : loadingDefaultBarHeight) * s;
    r.barSegmentFraction = 0.35;
    r.pulseCoreSize = 0.4 * r.size;
    r.pulseRingOpacity = 0.2;
    // The oversized radius passes through the theme's geometry first, then is capped at half the
    // box, where the ring is a full circle.
    r.ringRadius = std::min(
            CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{9999, 9999, 9999, 9999}, theme.geometry()).topLeft * s,
            r.size / 2);
    r.squareRadius = 0;
    // A period resolved to zero switches loadingFrameAt to its resting frame.
    r.period = MotionRules::resolveMotionDuration(
            reducedMotion, std::chrono::duration_cast<std::chrono::milliseconds>(CoreLoadingStyle::periodFor(variant)));
    return r;
}

const QEasingCurve& loadingCurve()
{
    // The designators follow the order x1, x2, y1, y2, so the control points are (0.42, 0) and
    // (0.58, 1).
    static const QEasingCurve curve =
            CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    return curve;
}

LoadingFrame loadingFrameAt(const ResolvedLoading& loading, double t)
{
    LoadingFrame frame;
    // Without a period nothing moves: every dot shows and the ring rests at its full size.
    if (loading.period.count() == 0) {
        frame.arcStart = -std::numbers::pi / 2;
        frame.ringOpacity = loading.pulseRingOpacity;
        return frame;
    }
    // The arc turns linearly, without the easing: t = 0.25 gives 0, pointing right.
    frame.arcStart = t * 2 * std::numbers::pi - std::numbers::pi / 2;
    for (int i = 0; i < 3; ++i)
        frame.dotOpacities[std::size_t(i)] = CoreLoadingStyle::dotOpacityAt(CoreLoadingStyle::dotWavePhase(i, t));
    const double e = loadingEase(t);
    const double segment = loading.barWidth * loading.barSegmentFraction;
    // The sine makes the trip out and back in one loop. A bar 32 wide has a segment of 11.2 and
    // 20.8 of travel: x is 0 at e = 0, 20.8 at e = 0.5 and 0 again at e = 1.
    frame.barSegmentX = (loading.barWidth - segment) * std::sin(e * std::numbers::pi);
    // A zero size would divide by zero, so the scale then stays 1. Otherwise the core is 0.4 of
    // the box, and at e = 0.5 the ring has scale 0.7 and opacity 0.1.
    const double core = loading.size > 0 ? loading.pulseCoreSize / loading.size : 1;
    frame.ringScale = core + (1 - core) * e;
    frame.ringOpacity = loading.pulseRingOpacity * (1 - e);
    return frame;
}

} // namespace varnel::vexa_kit
