/*
 * Derives the placeholder colours and durations from the theme, and computes the pulse colour for
 * a given elapsed time.
 */
#include "vexa_kit/placeholder/placeholder_config.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

namespace varnel::vexa_kit {

namespace {

using namespace std::chrono_literals;

constexpr auto kPulseLeg = 1000ms;
constexpr auto kSwitch = 300ms;
constexpr double kLowAlpha = 0.05;
constexpr double kHighAlpha = 0.10;

QColor withAlphaScaled(QColor colour, double factor)
{
    // Scales the alpha the colour already has: at factor 0.10, an alpha of 0.5 becomes 0.05.
    colour.setAlphaF(float(colour.alphaF() * factor));
    return colour;
}

} // namespace

PlaceholderConfig PlaceholderConfig::of(const ThemeData& theme, bool reducedMotion)
{
    const QColor primary = CoreColorToToolkit::toValue(theme.colorScheme().resolve(theme.colorScheme().primary()));
    return {
            .low = withAlphaScaled(primary, kLowAlpha),
            .high = withAlphaScaled(primary, kHighAlpha),
            .pulseMs = int(MotionRules::resolveMotionDuration(reducedMotion, kPulseLeg).count()),
            .switchMs = int(MotionRules::resolveMotionDuration(reducedMotion, kSwitch).count()),
    };
}

QColor PlaceholderConfig::colorAt(std::chrono::milliseconds elapsed) const
{
    // Durations reduced to zero end here, which also keeps the modulo and divisions below from
    // dividing by zero.
    if (pulseMs <= 0)
        return low;
    const qint64 inCycle = elapsed.count() % (2 * qint64(pulseMs));
    // A triangle wave over two legs: with 1000 ms legs, 250 ms gives t = 0.25, and 1500 ms gives
    // (2000 - 1500) / 1000 = 0.5 on the way back.
    const double t = inCycle <= pulseMs ? double(inCycle) / pulseMs : double(2 * pulseMs - inCycle) / pulseMs;
    return QColor::fromRgbF(float(low.redF() + (high.redF() - low.redF()) * t),
                            float(low.greenF() + (high.greenF() - low.greenF()) * t),
                            float(low.blueF() + (high.blueF() - low.blueF()) * t),
                            float(low.alphaF() + (high.alphaF() - low.alphaF()) * t));
}

} // namespace varnel::vexa_kit
