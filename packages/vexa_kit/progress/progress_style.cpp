/*
 * Works out what a progress bar draws from a theme and a caller's style, and does the arithmetic
 * for its fill, its spoken text and its looping segment. In the resolver a caller's field comes
 * first, and a tone, size or theme default fills what is left open. The arithmetic functions keep
 * no state.
 */
#include "vexa_kit/progress/progress_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/progress/loading_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedProgress resolveProgress(const ThemeData& theme, bool reducedMotion,
                                 const std::optional<CoreProgressStyle>& style, CoreProgressTone tone,
                                 CoreProgressSize size)
{
    using namespace std::chrono_literals;
    const CoreProgressStyle chain = resolveStyleChain(CoreProgressStyle{}, {std::nullopt, std::nullopt, style});
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const auto toQt = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(scheme.resolve(c)); };

    ResolvedProgress r;
    r.fillColor = toQt(chain.fillColor.value_or(CoreProgressStyle::toneDefaults(tone).fillColor.value_or(CoreColor())));
    // An explicit track colour wins over an opacity, and an opacity over the theme's token. The
    // opacity multiplies the fill's own alpha: a fill at 0.5 with an opacity of 0.4 gives a track
    // at 0.2.
    if (chain.trackColor) {
        r.trackColor = toQt(*chain.trackColor);
    } else if (chain.trackOpacity) {
        r.trackColor = r.fillColor;
        r.trackColor.setAlphaF(float(std::clamp(r.fillColor.alphaF() * *chain.trackOpacity, 0.0, 1.0)));
    } else {
        r.trackColor = toQt(CoreColor::fromToken(CoreColorTokens::surfaceContainerHigh));
    }
    r.borderRadius.radius = CoreBorderRadiusToToolkit::toValue(
            chain.borderRadius.value_or(CoreBorderRadius{9999, 9999, 9999, 9999}), theme.geometry());
    // A caller's height is scaled like the size's default: 8 at a scaling of 1.25 gives 10.
    r.height = chain.height.value_or(CoreProgressStyle::sizeDefaults(size).height.value_or(0)) * theme.scaling();
    r.fillDuration = MotionRules::resolveMotionDuration(reducedMotion, 300ms);
    r.period = MotionRules::resolveMotionDuration(reducedMotion, 1500ms);
    r.segmentFraction = 0.35;
    r.gap = 8;
    r.curve = loadingCurve();
    return r;
}

double progressFraction(double value, double min, double max)
{
    const double fraction = (value - min) / (max - min);
    // 0/0 gives NaN, which std::clamp would pass through. With min equal to max, a value above
    // them divides to infinity and clamps to 1.
    if (std::isnan(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

QString progressValueText(double fraction)
{
    return QString::number(std::lround(fraction * 100)) + QLatin1Char('%');
}

double indeterminateSegmentLeft(double width, double segmentFraction, double t)
{
    // On a track 200 wide with a fraction of 0.35 the segment is 70 wide, so its left edge travels
    // from -70 to 200, a distance of width plus segment.
    const double segment = segmentFraction * width;
    return -segment + (width + segment) * loadingCurve().valueForProgress(std::clamp(t, 0.0, 1.0));
}

} // namespace varnel::vexa_kit
