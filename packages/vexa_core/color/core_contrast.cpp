/*
 * Computes contrast by compositing the foreground over the background, taking the luminance of
 * both and comparing their ratio with a level's minimum.
 */
#include "vexa_core/color/core_contrast.h"

#include "vexa_core/color/channel_math.h"
#include "base/failures.h"

#include <cmath>

namespace varnel::vexa_core {

namespace {

void requireOpaque(const CoreColor& color, const char* name)
{
    // Alpha 255 is the only value accepted; `name` tells the caller which argument failed.
    if (color.alpha() != 255)
        throw varnel::InvalidArgumentError(QLatin1String(name), color.toString(),
                                         QStringLiteral("must be opaque — a translucent colour has no contrast of "
                                                        "its own until it is composited over what sits behind it"));
}

} // namespace

double CoreContrast::relativeLuminance(const CoreColor& color)
{
    requireOpaque(color, "color");
    // The weights add up to 1, so luminance runs from 0 for black to 1 for white.
    return 0.2126 * detail::srgbToLinear(color.red()) + 0.7152 * detail::srgbToLinear(color.green())
            + 0.0722 * detail::srgbToLinear(color.blue());
}

CoreColor CoreContrast::compositeOver(const CoreColor& foreground, const CoreColor& background)
{
    requireOpaque(background, "background");
    if (foreground.alpha() == 255)
        return foreground;
    const double a = foreground.alpha() / 255.0;
    // Black at alpha 128 over white gives 255 * (127 / 255) = 127 per channel.
    const auto blend = [a](int fg, int bg) { return detail::roundChannel(fg * a + bg * (1 - a)); };
    return CoreColor::fromChannels(255, blend(foreground.red(), background.red()),
                                   blend(foreground.green(), background.green()),
                                   blend(foreground.blue(), background.blue()));
}

double CoreContrast::ratio(const CoreColor& foreground, const CoreColor& background)
{
    requireOpaque(background, "background");
    // Compositing first leaves an opaque colour, so relativeLuminance accepts a translucent
    // foreground.
    const double l1 = relativeLuminance(compositeOver(foreground, background));
    const double l2 = relativeLuminance(background);
    // Taking max and min makes argument order irrelevant for opaque colours. Black on white gives
    // 1.05 / 0.05 = 21.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

bool CoreContrast::meets(const CoreColor& foreground, const CoreColor& background, CoreContrastLevel level)
{
    return ratio(foreground, background) >= minRatio(level);
}

} // namespace varnel::vexa_core
