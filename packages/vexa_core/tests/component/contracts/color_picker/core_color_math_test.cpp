/*
 * Pins the conversions behind the colour picker: hex text to RGB, RGB to and from HSV and HSL, and
 * the edit of a single channel. Text enters as hex, is turned into the numbers of the current
 * mode, and an edited number travels back through the same models to upper-case hex. Hues are in
 * degrees and wrap around, while the other channels are clamped to their range. Unreadable text
 * counts as black, so the functions give a result for any of the inputs tried here.
 */
#include "vexa_core/component/contracts/color_picker/core_color_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varnel::vexa_core;
using Mode = CoreColorPickerMode;

TEST(CoreColorMath, HexTextIsSixDigitsAfterAHash)
{
    EXPECT_TRUE(isValidHexColor("#a1B2c3"));
    // Each text breaks one rule: three digits, no hash, eight digits, a letter past f, a leading
    // space, a trailing newline, nothing at all. The newline case matters because a regular
    // expression ending in $ can match just before a final newline.
    for (const char* text : {"#ABC", "a1b2c3", "#a1b2c3ff", "#a1b2cg", " #a1b2c3", "#a1b2c3\n", ""})
        EXPECT_FALSE(isValidHexColor(QString::fromUtf8(text))) << text;
    EXPECT_EQ(normalizeHexColor("a1b2c3"), "#A1B2C3");
    // Normalizing adds a missing hash and upper-cases, but does not validate: the invalid #xyz
    // passes through as #XYZ.
    EXPECT_EQ(normalizeHexColor("#xyz"), "#XYZ");
    EXPECT_EQ(hexToRgb("#1e90FF"), (ColorPickerRgb{30, 144, 255}));
    // The hash is required here, so text without it must be normalized first or it reads as black.
    EXPECT_EQ(hexToRgb("1e90ff"), (ColorPickerRgb{0, 0, 0}));
}

TEST(CoreColorMath, RgbToHexClampsAndPads)
{
    EXPECT_EQ(rgbToHex(300, -4, 15), "#FF000F");
    EXPECT_EQ(rgbToHex(0, 10, 171), "#000AAB");
}

TEST(CoreColorMath, RgbIntoBothModels)
{
    struct Row {
        int r, g, b;
        double hsvH, hsvS, hsvV, hslH, hslS, hslL;
    };
    // For 30,144,255 the spread is 225, so the hue is 60 * (4 + (30 - 144) / 225) = 209.6, HSV
    // saturation 225 / 255 = 88.235 % and lightness (30 + 255) / 2 / 255 = 55.882 %. Greys have no
    // spread, so their hue and saturation are 0.
    const Row rows[] = {
            {255, 0, 0, 0, 100, 100, 0, 100, 50},
            {0, 0, 255, 240, 100, 100, 240, 100, 50},
            {255, 0, 128, 329.88, 100, 100, 329.88, 100, 50},
            {255, 255, 0, 60, 100, 100, 60, 100, 50},
            {0, 0, 0, 0, 0, 0, 0, 0, 0},
            {128, 128, 128, 0, 0, 50.196, 0, 0, 50.196},
            {30, 144, 255, 209.6, 88.235, 100, 209.6, 100, 55.882},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.r << "," << row.g << "," << row.b);
        const ColorPickerHsv hsv = rgbToHsv(row.r, row.g, row.b);
        EXPECT_NEAR(hsv.h, row.hsvH, 0.01);
        EXPECT_NEAR(hsv.s, row.hsvS, 0.001);
        EXPECT_NEAR(hsv.v, row.hsvV, 0.001);
        const ColorPickerHsl hsl = rgbToHsl(row.r, row.g, row.b);
        EXPECT_NEAR(hsl.h, row.hslH, 0.01);
        EXPECT_NEAR(hsl.s, row.hslS, 0.001);
        EXPECT_NEAR(hsl.l, row.hslL, 0.001);
    }
}

TEST(CoreColorMath, ModelsBackToRgbWrapTheHueAndClampTheRest)
{
    EXPECT_EQ(hsvToRgb(360, 100, 100), (ColorPickerRgb{255, 0, 0}));
    // Minus 120 wraps to 240, which is blue.
    EXPECT_EQ(hsvToRgb(-120, 100, 100), (ColorPickerRgb{0, 0, 255}));
    EXPECT_EQ(hsvToRgb(120, 150, -5), (ColorPickerRgb{0, 0, 0}));
    EXPECT_EQ(hsvToRgb(209.6, 88.235, 100), (ColorPickerRgb{30, 144, 255}));
    // Without saturation the hue has no effect, and 50 % of 255 is 127.5, which rounds up to 128.
    for (double hue : {0.0, 90.0, 275.0, -30.0})
        EXPECT_EQ(hslToRgb(hue, 0, 50), (ColorPickerRgb{128, 128, 128})) << hue;
    EXPECT_EQ(hslToRgb(480, 100, 50), (ColorPickerRgb{0, 255, 0}));
    EXPECT_EQ(hslToRgb(0, 100, 120), (ColorPickerRgb{255, 255, 255}));
    EXPECT_EQ(hslToRgb(329.88, 100, 50), (ColorPickerRgb{255, 0, 128}));
    // NaN fails every range comparison, so it needs its own handling; the result equals that of
    // hue 0.
    EXPECT_EQ(hsvToRgb(std::numeric_limits<double>::quiet_NaN(), 100, 100), (ColorPickerRgb{255, 0, 0}))
            << "a hue that is not a number yields a colour, not undefined behaviour";
}

TEST(CoreColorMath, TripletsOfEachMode)
{
    const ColorPickerTriplet rgb = colorPickerTriplet(Mode::rgb, "#1E90FF");
    EXPECT_EQ(rgb.labels, (std::array<QString, 3>{"R", "G", "B"}));
    EXPECT_EQ(rgb.max, (std::array{255, 255, 255}));
    EXPECT_EQ(rgb.values, (std::array{30, 144, 255}));

    const ColorPickerTriplet hsv = colorPickerTriplet(Mode::hsv, "#1E90FF");
    EXPECT_EQ(hsv.labels, (std::array<QString, 3>{"H", "S", "V"}));
    EXPECT_EQ(hsv.max, (std::array{360, 100, 100}));
    // Values are rounded to whole numbers, 209.6 to 210 and 88.235 to 88, so reading a triplet
    // loses precision.
    EXPECT_EQ(hsv.values, (std::array{210, 88, 100}));

    const ColorPickerTriplet hsl = colorPickerTriplet(Mode::hsl, "#1E90FF");
    EXPECT_EQ(hsl.labels, (std::array<QString, 3>{"H", "S", "L"}));
    EXPECT_EQ(hsl.values, (std::array{210, 100, 56}));

    EXPECT_EQ(colorPickerTriplet(Mode::hsl, "red").values, (std::array{0, 0, 0})) << "invalid text reads as black";
}

TEST(CoreColorMath, ChannelEditsConvertBack)
{
    struct Row {
        int channel;
        const char* hex;
        Mode mode;
        int value;
        const char* expected;
    };
    // Lightness 25 on pure red gives 0.5 * 255 = 127.5, hence 80 in hex. A channel outside 0 to 2
    // leaves the colour as it was but still upper-cases it, 999 clamps to 255, and hue 480 wraps
    // to 120. Editing red on unreadable text starts from black.
    const Row rows[] = {
            {2, "#FF0000", Mode::hsl, 25, "#800000"},
            {3, "#FF0000", Mode::hsl, 25, "#FF0000"},
            {-1, "#ff0000", Mode::rgb, 25, "#FF0000"},
            {0, "#FF0000", Mode::rgb, 16, "#100000"},
            {1, "#FF0000", Mode::rgb, 999, "#FFFF00"},
            {0, "#FF0000", Mode::hsv, 240, "#0000FF"},
            {0, "#FF0000", Mode::hsl, 480, "#00FF00"},
            {1, "#FF0000", Mode::hsl, 0, "#808080"},
            {2, "#FF0000", Mode::hsv, 50, "#800000"},
            {1, "#FF0000", Mode::hsv, 150, "#FF0000"},
            {0, "nonsense", Mode::rgb, 255, "#FF0000"},
            {5, "nonsense", Mode::hsv, 255, "#000000"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(applyColorPickerChannelEdit(row.channel, row.hex, row.mode, row.value), row.expected)
                << row.channel << " " << row.hex << " " << toString(row.mode).toStdString() << " " << row.value;
}
