/*
 * Blends one colour over another at a given opacity and rounds the result to 8-bit channels.
 */
#include "vexa_kit/display/washed_colour.h"

#include <algorithm>
#include <cmath>

namespace varnel::vexa_kit {

QColor washedColour(const QColor& foreground, const QColor& background, double factor)
{
    const double backAlpha = background.alphaF();
    const double alpha = factor + backAlpha * (1 - factor);
    // Also keeps the channel formula from dividing by zero.
    if (alpha <= 0)
        return background;
    const auto channel = [&](int fg, int bg) {
        // Dividing by alpha undoes the weighting: 255 at factor 0.5 over a fully transparent
        // background gives 127.5 / 0.5 = 255, over opaque 0 it gives 128.
        return std::clamp(int(std::lround((fg * factor + bg * backAlpha * (1 - factor)) / alpha)), 0, 255);
    };
    return QColor(channel(foreground.red(), background.red()), channel(foreground.green(), background.green()),
                  channel(foreground.blue(), background.blue()), std::clamp(int(std::lround(alpha * 255)), 0, 255));
}

} // namespace varnel::vexa_kit
