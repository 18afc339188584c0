/*
 * Checks how a palette picks colours for a light and a dark scheme, and how those colours end up
 * in the emulator theme. The expected numbers pin the rounding of blends and alpha values.
 */
#include "terminal_app/view/varnel_terminal_palette.h"

#include <gtest/gtest.h>

using namespace varnel::terminal_app;
using varnel::terminal::relativeLuminance;

namespace {

// The values are surface, onSurface, primary and warning, in that order.
constexpr TerminalSchemeColors light{0xFFFFFFFF, 0xFF101010, 0xFF3366CC, 0xFFFFAA00};
constexpr TerminalSchemeColors dark{0xFF1E1F22, 0xFFE6E6E6, 0xFF4C8DFF, 0xFFE5A50A};

} // namespace

TEST(VarnelTerminalPalette, PicksBaseColoursBySurfaceLuminanceAndBrightensTowardOnSurface)
{
    const VarnelTerminalPalette onLight(light);
    EXPECT_EQ(onLight.resolve({VarnelAnsiColor::red, false}), 0xFFB42331u);
    EXPECT_EQ(onLight.resolve({VarnelAnsiColor::red, true}), lerpArgb(0xFFB42331, 0xFF101010, 0.35));
    // Red 180 moves 35 % toward 16, giving 122.6 and so 123; green goes from 35 to 28 and blue
    // from 49 to 37. This pins the result independently of lerpArgb, which the line above relies
    // on.
    EXPECT_EQ(onLight.resolve({VarnelAnsiColor::red, true}), qRgba(123, 28, 37, 255));
    EXPECT_EQ(onLight.resolve({VarnelAnsiColor::white, false}), 0xFF101010u);

    const VarnelTerminalPalette onDark(dark);
    EXPECT_EQ(onDark.resolve({VarnelAnsiColor::red, false}), 0xFFE06C75u);
    EXPECT_EQ(onDark.resolve({VarnelAnsiColor::cyan, false}), 0xFF56B6C2u);
    EXPECT_EQ(onDark.background(), dark.surface);
    EXPECT_EQ(onDark.foreground(), dark.onSurface);
    // A surface of exactly 0.5 luminance counts as light.
    EXPECT_LT(relativeLuminance(0xFFBBBBBB), 0.5);
    EXPECT_EQ(toString(VarnelAnsiColor::magenta), QStringLiteral("VarnelAnsiColor.magenta"));
}

TEST(VarnelTerminalPalette, ThemeTakesCursorSelectionAndSearchColoursFromTheScheme)
{
    const VarnelXtermTheme theme = varnelXtermTheme(VarnelTerminalPalette(dark));
    EXPECT_EQ(theme.cursor, dark.onSurface);
    EXPECT_EQ(theme.foreground, dark.onSurface);
    EXPECT_EQ(theme.background, dark.surface);
    // An alpha of 0.35 × 255 is 89.25, rounded to 89; the search hit below has 0.45 × 255, or
    // 114.75, rounded to 115.
    EXPECT_EQ(theme.selection, qRgba(0x4C, 0x8D, 0xFF, 89));
    EXPECT_EQ(theme.searchHitBackground, qRgba(0xE5, 0xA5, 0x0A, 115));
    EXPECT_EQ(theme.searchHitBackgroundCurrent, dark.warning);
    EXPECT_EQ(theme.searchHitForeground, dark.onSurface);
    // Slot 1 is red, as the theme arrays follow the order of VarnelAnsiColor.
    EXPECT_EQ(theme.normal[1], 0xFFE06C75u);
    EXPECT_EQ(theme.bright[1], lerpArgb(0xFFE06C75, dark.onSurface, 0.35));
    EXPECT_EQ(theme.brightness(), TerminalBrightness::dark);
    EXPECT_EQ(varnelXtermTheme(VarnelTerminalPalette(light)).brightness(), TerminalBrightness::light);
}
