/*
 * Works out in closed form a matrix that moves a colour towards or away from its grey and then
 * scales it, leaving alpha as it is.
 */
#include "vexa_kit/surface/backdrop_color_matrix.h"

namespace varnel::vexa_kit {

std::array<double, 20> backdropColorMatrix(double brightness, double saturation)
{
    const double k = brightness;
    const double s = saturation;
    // The weights sum to 1, so each colour row sums to k: at saturation 0 the three rows are equal
    // (grey), at 1 only k remains on the diagonal.
    const double r = 0.213 * (1 - s);
    const double g = 0.715 * (1 - s);
    const double b = 0.072 * (1 - s);
    return {
            (r + s) * k, g * k, b * k, 0, 0,
            r * k, (g + s) * k, b * k, 0, 0,
            r * k, g * k, (b + s) * k, 0, 0,
            0, 0, 0, 1, 0,
    };
}

} // namespace varnel::vexa_kit
