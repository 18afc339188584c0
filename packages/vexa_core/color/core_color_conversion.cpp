/*
 * Converts between packed colours and HSL or OKLCh by plain arithmetic, with no state kept between
 * calls. Colours are read through their channel getters and built with fromChannels, so every
 * colour returned is a literal without a token. Hues are in degrees, while saturation, lightness
 * and alpha are fractions of 1. The OKLCh path runs through linear light: oklchToColor calls
 * oklchToLinearSrgb and then encodes each channel, and colorToOKLch takes the same steps
 * backwards.
 */
#include "vexa_core/color/core_color_conversion.h"

#include "vexa_core/color/channel_math.h"

#include <QHashFunctions>
#include <cmath>
#include <numbers>
#include <ostream>

namespace varnel::vexa_core {

namespace {

// Modulo that stays in 0..m for negative dividends too.
double positiveModulo(double x, double m)
{
    // fmod keeps the sign of the dividend: a hue of -30 gives -30, which the next line moves to
    // 330.
    const double r = std::fmod(x, m);
    return r < 0 ? r + m : r;
}

// Out-of-range HSL inputs are packed unclamped, so only the low byte of each channel survives.
int wrappedChannel(double unit) { return int(detail::roundToInteger(unit * 255) & 0xFF); }

double srgbEncode(double v)
{
    // Full intensity returns exactly 1 and does not depend on rounding in the power formula.
    if (v == 1.0)
        return 1.0;
    // Negative, out-of-gamut input takes the linear branch, so pow never gets a negative base,
    // which would yield NaN.
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

} // namespace

CoreColor CoreColorConversion::fromHSL(double hue, double saturation, double lightness, double alpha)
{
    const double h = positiveModulo(hue, 360) / 360;
    // c is the spread between the strongest and weakest channel, x the middle channel's share of
    // it, and m the offset that brings all three to the wanted lightness. Hue 210 with saturation
    // and lightness 0.5 gives c 0.5, x 0.25 and m 0.25; the fourth sextant then yields red 0.25,
    // green 0.5, blue 0.75.
    const double c = (1 - std::fabs(2 * lightness - 1)) * saturation;
    const double x = (1 - std::fabs(positiveModulo(6 * h, 2) - 1)) * c;
    const double m = lightness - c / 2;
    double r, g, b;
    if (h < 1.0 / 6)
        r = c, g = x, b = 0;
    else if (h < 2.0 / 6)
        r = x, g = c, b = 0;
    else if (h < 3.0 / 6)
        r = 0, g = c, b = x;
    else if (h < 4.0 / 6)
        r = 0, g = x, b = c;
    else if (h < 5.0 / 6)
        r = x, g = 0, b = c;
    else
        r = c, g = 0, b = x;
    return CoreColor::fromChannels(wrappedChannel(alpha), wrappedChannel(r + m), wrappedChannel(g + m),
                                   wrappedChannel(b + m));
}

HSLComponents CoreColorConversion::colorToHSL(const CoreColor& color)
{
    const double r = color.red() / 255.0;
    const double g = color.green() / 255.0;
    const double b = color.blue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    HSLComponents hsl;
    hsl.lightness = (max + min) / 2;
    hsl.alpha = color.opacity();
    // Greys leave here with hue and saturation untouched; going on would divide by zero.
    if (d == 0)
        return hsl;
    // Neither divisor can be zero, since max and min differ from here on.
    hsl.saturation = hsl.lightness > 0.5 ? d / (2 - max - min) : d / (max + min);
    double h;
    // max is a copy of one of the channels, so exact comparison works. Adding 6 keeps the hue from
    // going negative: red 1, green 0, blue 0.5 gives 5.5 sixths of the circle, or 330 degrees.
    if (max == r)
        h = ((g - b) / d + (g < b ? 6 : 0)) / 6;
    else if (max == g)
        h = ((b - r) / d + 2) / 6;
    else
        h = ((r - g) / d + 4) / 6;
    hsl.hue = h * 360;
    return hsl;
}

CoreColorConversion::LinearSrgb CoreColorConversion::oklchToLinearSrgb(double lightness, double chroma, double hue)
{
    const double hr = hue * std::numbers::pi / 180;
    const double a = chroma * std::cos(hr);
    const double b = chroma * std::sin(hr);
    const double l1 = lightness + 0.3963377774 * a + 0.2158037573 * b;
    const double m1 = lightness - 0.1055613458 * a - 0.0638541728 * b;
    const double s1 = lightness - 0.0894841775 * a - 1.291485548 * b;
    // Cubing undoes the cube roots taken in colorToOKLch. With chroma 0 and lightness 0.5 all
    // three are 0.125, and as each row below sums to 1, the result is an even grey of 0.125.
    const double l = l1 * l1 * l1;
    const double m = m1 * m1 * m1;
    const double s = s1 * s1 * s1;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.707614701 * s};
}

CoreColor CoreColorConversion::oklchToColor(double lightness, double chroma, double hue, double alpha)
{
    // A caller that has to detect out-of-gamut colours must look at these linear values, because
    // the packed bytes no longer show it.
    const LinearSrgb linear = oklchToLinearSrgb(lightness, chroma, hue);
    const auto channel = [](double v) { return detail::roundChannel(srgbEncode(v) * 255); };
    return CoreColor::fromChannels(detail::roundChannel(alpha * 255), channel(linear.r), channel(linear.g),
                                   channel(linear.b));
}

OKLchComponents CoreColorConversion::colorToOKLch(const CoreColor& color)
{
    const double r = detail::srgbToLinear(color.red());
    const double g = detail::srgbToLinear(color.green());
    const double b = detail::srgbToLinear(color.blue());
    const double l = std::pow(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b, 1.0 / 3);
    const double m = std::pow(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b, 1.0 / 3);
    const double s = std::pow(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b, 1.0 / 3);
    const double okL = 0.2104542553 * l + 0.793617785 * m - 0.0040720468 * s;
    const double okA = 1.9779984951 * l - 2.428592205 * m + 0.4505937099 * s;
    const double okB = 0.0259040371 * l + 0.7827717662 * m - 0.808675766 * s;
    // atan2 returns -180..180 degrees, so -90 becomes 270. For a grey, okA and okB are both almost
    // zero and the hue is only rounding residue. Alpha comes from the alpha byte here, whereas
    // colorToHSL reports the opacity factor.
    return {okL, std::sqrt(okA * okA + okB * okB),
            positiveModulo(std::atan2(okB, okA) * 180 / std::numbers::pi + 360, 360), color.alpha() / 255.0};
}

QString HSLComponents::toString() const
{
    // The numbers are turned into text first, so one arg call can fill all the places; a
    // saturation of 0.5 shows as 50.00%.
    return QStringLiteral("HSL(H: %1°, S: %2%, L: %3%, A: %4%)")
            .arg(fixed(hue, 2), fixed(saturation * 100, 2), fixed(lightness * 100, 2), fixed(alpha * 100, 2));
}

size_t qHash(const HSLComponents& hsl, size_t seed)
{
    return qHashMulti(seed, hsl.hue, hsl.saturation, hsl.lightness, hsl.alpha);
}

void PrintTo(const HSLComponents& hsl, std::ostream* out) { *out << hsl.toString().toStdString(); }

QString OKLchComponents::toString() const
{
    // Chroma is printed as it is, not as a percentage.
    return QStringLiteral("OKLch(L: %1%, C: %2, H: %3°, A: %4%)")
            .arg(fixed(lightness * 100, 2), fixed(chroma, 4), fixed(hue, 2), fixed(alpha * 100, 2));
}

size_t qHash(const OKLchComponents& oklch, size_t seed)
{
    return qHashMulti(seed, oklch.lightness, oklch.chroma, oklch.hue, oklch.alpha);
}

void PrintTo(const OKLchComponents& oklch, std::ostream* out) { *out << oklch.toString().toStdString(); }

} // namespace varnel::vexa_core
