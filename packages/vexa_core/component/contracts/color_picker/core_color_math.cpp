/*
 * Converts between hex text, integer channels and the two hue-based models, and builds the
 * picker's channel fields on top of that. unitChannels scales the integers to 0..1 for both
 * forward conversions, and fromSector turns a hue sector and chroma back into integers for both
 * reverse ones. No state is kept: the hex text is decoded afresh for each set of fields and each
 * edit. Hue and percentages stay unrounded between conversions.
 */
#include "vexa_core/component/contracts/color_picker/core_color_math.h"

#include "base/number_text.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace varnel::vexa_core {

namespace {

// A hue that is not a number carries through to the channels; converting that to int is undefined,
// so it reads as 0.
int rounded(double value)
{
    return std::isnan(value) ? 0 : int(varnel::roundHalfAwayFromZero(value));
}

// A modulo that never returns a negative remainder.
double positiveRemainder(double value, double divisor)
{
    // fmod keeps the sign of the dividend: -30 by 360 leaves -30, which becomes 330.
    const double remainder = std::fmod(value, divisor);
    return remainder < 0 ? remainder + divisor : remainder;
}

struct Channels {
    double r, g, b, max, min, delta;
};

Channels unitChannels(int r, int g, int b)
{
    Channels c{r / 255.0, g / 255.0, b / 255.0, 0, 0, 0};
    c.max = std::max({c.r, c.g, c.b});
    c.min = std::min({c.r, c.g, c.b});
    c.delta = c.max - c.min;
    return c;
}

// The hue sector shared by both models: chroma and the second-largest component placed by H in 0..6.
ColorPickerRgb fromSector(double hueSector, double chroma, double match)
{
    // x climbs from 0 to chroma across even sectors and falls back across odd ones, so 0.5 and 1.5
    // both give half the chroma. The initial values below serve sector 5 and up; at exactly 6, x
    // is 0 and the result is the same red as at 0.
    const double x = chroma * (1 - std::abs(std::fmod(hueSector, 2.0) - 1));
    double r1 = chroma, g1 = 0, b1 = x;
    if (hueSector < 1)
        r1 = chroma, g1 = x, b1 = 0;
    else if (hueSector < 2)
        r1 = x, g1 = chroma, b1 = 0;
    else if (hueSector < 3)
        r1 = 0, g1 = chroma, b1 = x;
    else if (hueSector < 4)
        r1 = 0, g1 = x, b1 = chroma;
    else if (hueSector < 5)
        r1 = x, g1 = 0, b1 = chroma;
    // `match` lifts all three channels equally, which sets the brightness without moving the hue.
    return ColorPickerRgb{rounded((r1 + match) * 255), rounded((g1 + match) * 255), rounded((b1 + match) * 255)};
}

double hueSectorOf(double h)
{
    return positiveRemainder(h, 360) / 60;
}

} // namespace

bool isValidHexColor(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    // `$` would also match before a final line break; the whole text must be the colour.
    return text.size() == 7 && pattern.match(text).hasMatch();
}

QString normalizeHexColor(const QString& text)
{
    // Length is left alone: "abc" becomes "#ABC", which isValidHexColor still rejects.
    return (text.startsWith(QLatin1Char('#')) ? text : QLatin1Char('#') + text).toUpper();
}

ColorPickerRgb hexToRgb(const QString& hex)
{
    if (!isValidHexColor(hex))
        return {};
    const auto pair = [&](int at) { return hex.mid(at, 2).toInt(nullptr, 16); };
    return ColorPickerRgb{pair(1), pair(3), pair(5)};
}

QString rgbToHex(int r, int g, int b)
{
    const auto digits = [](int channel) {
        // Clamping first keeps each channel at two digits: 300 gives "ff", -5 gives "00" and 10 is
        // padded to "0a".
        return QStringLiteral("%1").arg(std::clamp(channel, 0, 255), 2, 16, QLatin1Char('0'));
    };
    return (QLatin1Char('#') + digits(r) + digits(g) + digits(b)).toUpper();
}

ColorPickerHsv rgbToHsv(int r, int g, int b)
{
    const Channels c = unitChannels(r, g, b);
    double h = 0;
    if (c.delta != 0) {
        // The equality is exact because max is a copy of one of the channels. On a tie red is
        // tested first: #FF00FF gives (0 - 1) / 1 = -1, wrapped to 5, and so 300 degrees.
        if (c.max == c.r)
            h = positiveRemainder((c.g - c.b) / c.delta, 6);
        else if (c.max == c.g)
            h = (c.b - c.r) / c.delta + 2;
        else
            h = (c.r - c.g) / c.delta + 4;
        h *= 60;
        if (h < 0)
            h += 360;
    }
    // Black has a max of 0, so its saturation is set to 0 instead of dividing by it.
    return ColorPickerHsv{h, c.max == 0 ? 0 : c.delta / c.max * 100, c.max * 100};
}

ColorPickerRgb hsvToRgb(double h, double s, double v)
{
    const double saturation = std::clamp(s / 100, 0.0, 1.0);
    const double value = std::clamp(v / 100, 0.0, 1.0);
    const double chroma = saturation * value;
    // The strongest channel ends at `value` and the weakest at `value - chroma`: hue 0, saturation
    // 50 and value 100 give 255, 128, 128.
    return fromSector(std::clamp(hueSectorOf(h), 0.0, 6.0), chroma, value - chroma);
}

ColorPickerHsl rgbToHsl(int r, int g, int b)
{
    const Channels c = unitChannels(r, g, b);
    const double lightness = (c.max + c.min) / 2;
    // Greys leave early: the hue divides by delta, and the saturation's divisor is 0 for black and
    // white.
    if (c.delta == 0)
        return ColorPickerHsl{0, 0, lightness * 100};
    // The divisor is the largest delta possible at this lightness, which shrinks towards both
    // ends. #FF8080 has a lightness near 0.75, so 0.498 / 0.498 gives 100 percent; the other
    // divisor would give about 33.
    const double saturation = lightness > 0.5 ? c.delta / (2 - c.max - c.min) : c.delta / (c.max + c.min);
    double h;
    if (c.max == c.r)
        h = (c.g - c.b) / c.delta + (c.g < c.b ? 6 : 0);
    else if (c.max == c.g)
        h = (c.b - c.r) / c.delta + 2;
    else
        h = (c.r - c.g) / c.delta + 4;
    return ColorPickerHsl{h * 60, saturation * 100, lightness * 100};
}

ColorPickerRgb hslToRgb(double h, double s, double l)
{
    const double saturation = std::clamp(s / 100, 0.0, 1.0);
    const double lightness = std::clamp(l / 100, 0.0, 1.0);
    if (saturation == 0) {
        const int grey = rounded(lightness * 255);
        return ColorPickerRgb{grey, grey, grey};
    }
    // Chroma peaks at lightness 0.5 and is 0 at black and white. Hue 0, saturation 100 and
    // lightness 25 give chroma 0.5 and match 0, so red is 127.5, rounded to 128.
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    return fromSector(hueSectorOf(h), chroma, lightness - chroma / 2);
}

ColorPickerTriplet colorPickerTriplet(CoreColorPickerMode mode, const QString& hex)
{
    const ColorPickerRgb rgb = hexToRgb(hex);
    switch (mode) {
    case CoreColorPickerMode::rgb:
        return ColorPickerTriplet{{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")},
                                  {255, 255, 255},
                                  {rgb.r, rgb.g, rgb.b}};
    case CoreColorPickerMode::hsv: {
        const ColorPickerHsv hsv = rgbToHsv(rgb.r, rgb.g, rgb.b);
        // A hue just below the full circle can show as the upper bound: #FF0001 is about 359.76
        // degrees and reads 360.
        return ColorPickerTriplet{{QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("V")},
                                  {360, 100, 100},
                                  {rounded(hsv.h), rounded(hsv.s), rounded(hsv.v)}};
    }
    case CoreColorPickerMode::hsl:
        break;
    }
    const ColorPickerHsl hsl = rgbToHsl(rgb.r, rgb.g, rgb.b);
    return ColorPickerTriplet{{QStringLiteral("H"), QStringLiteral("S"), QStringLiteral("L")},
                              {360, 100, 100},
                              {rounded(hsl.h), rounded(hsl.s), rounded(hsl.l)}};
}

QString applyColorPickerChannelEdit(int channel, const QString& hex, CoreColorPickerMode mode, int value)
{
    const ColorPickerRgb rgb = hexToRgb(hex);
    // Must come before the switch, where `channel` indexes three-element arrays.
    if (channel < 0 || channel > 2)
        return rgbToHex(rgb.r, rgb.g, rgb.b);
    ColorPickerRgb edited = rgb;
    switch (mode) {
    case CoreColorPickerMode::rgb: {
        std::array<int, 3> channels{rgb.r, rgb.g, rgb.b};
        channels[channel] = value;
        return rgbToHex(channels[0], channels[1], channels[2]);
    }
    case CoreColorPickerMode::hsv: {
        const ColorPickerHsv hsv = rgbToHsv(rgb.r, rgb.g, rgb.b);
        // The two untouched fields keep their unrounded values, so an edit does not add their
        // display rounding to the colour. A grey has no hue to keep and decodes as hue 0: setting
        // the saturation of #808080 to 100 gives #800000.
        std::array<double, 3> fields{hsv.h, hsv.s, hsv.v};
        fields[channel] = value;
        edited = hsvToRgb(fields[0], fields[1], fields[2]);
        break;
    }
    case CoreColorPickerMode::hsl: {
        const ColorPickerHsl hsl = rgbToHsl(rgb.r, rgb.g, rgb.b);
        std::array<double, 3> fields{hsl.h, hsl.s, hsl.l};
        fields[channel] = value;
        edited = hslToRgb(fields[0], fields[1], fields[2]);
        break;
    }
    }
    return rgbToHex(edited.r, edited.g, edited.b);
}

} // namespace varnel::vexa_core
