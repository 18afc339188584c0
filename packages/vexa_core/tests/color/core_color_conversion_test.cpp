/*
 * Checks the conversions between CoreColor and its HSL and OKLCh components in both directions,
 * using known values, round trips and inputs outside the sRGB range. Round trips compare exact
 * 8-bit colours, because rounding to a channel step absorbs small floating-point errors, while
 * inexact components get a tolerance.
 */
#include "vexa_core/color/core_color_conversion.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

TEST(CoreColorConversion, FromHslCoversTheCircleAndWrapsHues)
{
    // Hues wrap, so -120 means 240 and 360 means 0. Without saturation, lightness 0.5 gives 127.5
    // per channel, which rounds to 0x80. In the last row the chroma is 0.5 * 0.5 = 0.25, centred
    // on lightness 0.25, so red is 0.125, green 0.25 and blue 0.375, which round to 32, 64 and 96.
    const struct {
        double hue, saturation, lightness, alpha;
        quint32 argb;
    } cases[] = {
        {0, 1, 0.5, 1, 0xFFFF0000},    {120, 1, 0.5, 1, 0xFF00FF00},  {240, 1, 0.5, 1, 0xFF0000FF},
        {-120, 1, 0.5, 1, 0xFF0000FF}, {360, 1, 0.5, 1, 0xFFFF0000},  {60, 1, 0.5, 1, 0xFFFFFF00},
        {300, 1, 0.5, 1, 0xFFFF00FF},  {180, 1, 0.5, 1, 0xFF00FFFF},  {77, 0, 0.5, 1, 0xFF808080},
        {200, 0.7, 1, 1, 0xFFFFFFFF},  {0, 1, 0.5, 0.5, 0x80FF0000},  {210, 0.5, 0.25, 1, 0xFF204060},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoreColorConversion::fromHSL(c.hue, c.saturation, c.lightness, c.alpha), CoreColor(c.argb))
                << c.hue << " " << c.saturation << " " << c.lightness;
}

TEST(CoreColorConversion, ColorToHslReadsChannelsAndTakesAlphaFromOpacity)
{
    const HSLComponents grey = CoreColorConversion::colorToHSL(CoreColor(0xFF808080));
    EXPECT_EQ(grey.hue, 0);
    EXPECT_EQ(grey.saturation, 0);
    EXPECT_NEAR(grey.lightness, 0.502, 1e-3);
    EXPECT_EQ(CoreColorConversion::colorToHSL(CoreColor(0xFFFF0000)), (HSLComponents{0, 1, 0.5, 1}));
    EXPECT_EQ(CoreColorConversion::colorToHSL(CoreColor(0xFF0000FF)).hue, 240);
    // Red wins ties and a blue-over-green red lands in the last sixth, not below zero.
    EXPECT_NEAR(CoreColorConversion::colorToHSL(CoreColor(0xFFFF0080)).hue, 329.88, 0.01);

    // The HSL form reports the colour's opacity, still 1 here, and not its alpha byte. OKLCh reads
    // the byte: 128 / 255 is about 0.502. The trip through HSL therefore ends in opaque red.
    const CoreColor translucent(0x80FF0000);
    EXPECT_EQ(CoreColorConversion::colorToHSL(translucent).alpha, 1.0);
    EXPECT_NEAR(CoreColorConversion::colorToOKLch(translucent).alpha, 0.502, 1e-3);
    const HSLComponents back = CoreColorConversion::colorToHSL(translucent);
    EXPECT_EQ(CoreColorConversion::fromHSL(back.hue, back.saturation, back.lightness, back.alpha), CoreColor(0xFFFF0000));
}

TEST(CoreColorConversion, HslRoundTripsEveryPrimaryShade)
{
    // Black and white have three equal channels, so no hue or saturation can be recovered and
    // lightness alone must bring them back.
    for (quint32 argb : {0xFF204060u, 0xFFE9A91Cu, 0xFF123456u, 0xFFFEDCBAu, 0xFF000000u, 0xFFFFFFFFu}) {
        const HSLComponents hsl = CoreColorConversion::colorToHSL(CoreColor(argb));
        EXPECT_EQ(CoreColorConversion::fromHSL(hsl.hue, hsl.saturation, hsl.lightness, hsl.alpha), CoreColor(argb))
                << std::hex << argb;
    }
}

TEST(CoreColorConversion, OklchOfWhiteRoundTrips)
{
    const OKLchComponents white = CoreColorConversion::colorToOKLch(CoreColor(0xFFFFFFFF));
    EXPECT_NEAR(white.lightness, 1, 1e-6);
    // With chroma near 0 the hue carries no meaning, so it is passed back but not checked.
    EXPECT_NEAR(white.chroma, 0, 1e-4);
    EXPECT_EQ(white.alpha, 1);
    EXPECT_EQ(CoreColorConversion::oklchToColor(white.lightness, white.chroma, white.hue, white.alpha),
              CoreColor(0xFFFFFFFF));
}

TEST(CoreColorConversion, OklchMatchesPublishedValuesAndRoundTrips)
{
    // Pure sRGB red is L 0.62796, C 0.25768, h 29.23 in OKLCh.
    const OKLchComponents red = CoreColorConversion::colorToOKLch(CoreColor(0xFFFF0000));
    EXPECT_NEAR(red.lightness, 0.62796, 1e-4);
    EXPECT_NEAR(red.chroma, 0.25768, 1e-4);
    EXPECT_NEAR(red.hue, 29.23, 0.01);
    // 0x80336699 covers the alpha byte, which has to survive this trip.
    for (quint32 argb : {0xFFFF0000u, 0xFF204060u, 0xFFE9A91Cu, 0x80336699u, 0xFF000000u}) {
        const OKLchComponents c = CoreColorConversion::colorToOKLch(CoreColor(argb));
        EXPECT_EQ(CoreColorConversion::oklchToColor(c.lightness, c.chroma, c.hue, c.alpha), CoreColor(argb))
                << std::hex << argb;
    }
}

TEST(CoreColorConversion, OutOfGamutOklchClampsChannels)
{
    const CoreColorConversion::LinearSrgb linear = CoreColorConversion::oklchToLinearSrgb(0.5, 0.5, 140);
    // Confirms first that the colour lies outside sRGB, since otherwise the checks below would not
    // exercise clamping.
    EXPECT_TRUE(linear.r < 0 || linear.g > 1 || linear.b < 0);
    const CoreColor clamped = CoreColorConversion::oklchToColor(0.5, 0.5, 140, 1);
    EXPECT_EQ(clamped.alpha(), 255);
    EXPECT_EQ(clamped.red(), 0);
    EXPECT_EQ(clamped.blue(), 0);
    EXPECT_GT(clamped.green(), 0);
    // Alpha above 1 is clamped as well, so 2.0 ends at 255.
    EXPECT_EQ(CoreColorConversion::oklchToColor(0.5, 0, 0, 2.0).alpha(), 255);
}

TEST(CoreColorConversion, ComponentTextFormsUseFixedDecimals)
{
    EXPECT_EQ((HSLComponents{210, 0.5, 0.25, 1}).toString(), QStringLiteral("HSL(H: 210.00°, S: 50.00%, L: 25.00%, A: 100.00%)"));
    EXPECT_EQ((OKLchComponents{0.62796, 0.257683, 29.2339, 0.5}).toString(),
              QStringLiteral("OKLch(L: 62.80%, C: 0.2577, H: 29.23°, A: 50.00%)"));
    // NaN is unequal to itself, so components that hold one differ even from an identical copy.
    EXPECT_NE((HSLComponents{std::nan(""), 0, 0, 1}), (HSLComponents{std::nan(""), 0, 0, 1}));
}
