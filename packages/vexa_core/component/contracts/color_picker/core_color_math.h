#pragma once
// The colour picker's arithmetic on opaque "#RRGGBB" text and integer channels 0..255: hex checks,
// RGB to and from the HSV and HSL models, the three channel fields of each mode and the colour after
// one field is edited. Nothing fails: text that is not a valid hex colour reads as black. Rounding
// is half away from zero throughout.

#include "vexa_core/component/contracts/color_picker/core_color_picker_mode.h"

#include <QString>
#include <array>

namespace varnel::vexa_core {

struct ColorPickerRgb {
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const ColorPickerRgb&) const = default;
};

// Hue in degrees, the other two in percent; not rounded.
struct ColorPickerHsv {
    double h = 0;
    double s = 0;
    double v = 0;
};

struct ColorPickerHsl {
    double h = 0;
    double s = 0;
    double l = 0;
};

// The three channel fields a mode shows: their labels, upper bounds and current values.
struct ColorPickerTriplet {
    std::array<QString, 3> labels;
    std::array<int, 3> max{};
    std::array<int, 3> values{};
};

// "#" and exactly six hexadecimal digits of either case.
bool isValidHexColor(const QString& text);
// Adds the missing "#" and upper-cases; does not validate.
QString normalizeHexColor(const QString& text);
ColorPickerRgb hexToRgb(const QString& hex);
// Channels are clamped into 0..255; upper-case digits.
QString rgbToHex(int r, int g, int b);

ColorPickerHsv rgbToHsv(int r, int g, int b);
// The hue wraps round; saturation and value are clamped into 0..100.
ColorPickerRgb hsvToRgb(double h, double s, double v);
ColorPickerHsl rgbToHsl(int r, int g, int b);
// The hue wraps round; saturation and lightness are clamped into 0..100.
ColorPickerRgb hslToRgb(double h, double s, double l);

ColorPickerTriplet colorPickerTriplet(CoreColorPickerMode mode, const QString& hex);
// `channel` 0, 1 or 2 is the mode's first, second or third field; any other channel re-encodes the
// colour unchanged.
QString applyColorPickerChannelEdit(int channel, const QString& hex, CoreColorPickerMode mode, int value);

} // namespace varnel::vexa_core
