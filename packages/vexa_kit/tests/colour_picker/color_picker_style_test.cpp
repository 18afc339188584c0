// The colour picker's resolver: the two widths from the caller's style and what scales, borders
// raised to the theme's minimum stroke, the area's unscaled corners, and the fixed colours, text
// roles and records it hands to the views it is built from.

#include "vexa_kit/colour_picker/color_picker_style.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"

#include "vexa_core/color/core_color_tokens.h"

#include <gtest/gtest.h>
#include <tuple>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using T = CoreColorTokens;

// The light preset with another scaling and minimum stroke. Leaving minStroke out clears any
// minimum the preset may have, so the widths in the cases depend on the scaling alone.
ThemeData colorPickerTheme(double scaling, std::optional<double> minStroke = std::nullopt)
{
    CoreSurfaceGeometryConstraint geometry = presetLightTheme().geometry();
    geometry.minStrokeWidth = minStroke;
    return presetLightTheme().copyWith({.geometry = geometry, .scaling = scaling});
}

TEST(ColorPickerStyle, WidthsComeFromTheCallersStyleElseTheDefaultsAndScale)
{
    struct Case {
        std::optional<CoreColorPickerStyle> style;
        double scaling, hexField, triggerMin;
    };
    // No style and an empty style give the same defaults, 96 and 184. The two widths fall back
    // separately: a style with just a field width of 120 keeps the trigger at 184. The caller's
    // widths scale like the defaults, so at 1.5 the field is 120 * 1.5 = 180 and the trigger 200 *
    // 1.5 = 300.
    const Case cases[] = {
            {std::nullopt, 1, 96, 184},
            {CoreColorPickerStyle{}, 2, 192, 368},
            {CoreColorPickerStyle{.hexFieldWidth = 120}, 1, 120, 184},
            {CoreColorPickerStyle{.hexFieldWidth = 120, .triggerMinWidth = 200}, 1.5, 180, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaling);
        const ResolvedColorPicker r = resolveColorPicker(colorPickerTheme(c.scaling), c.style);
        EXPECT_EQ(r.hexFieldWidth, c.hexField);
        EXPECT_EQ(r.triggerMinWidth, c.triggerMin);
        EXPECT_EQ(r.panelWidth, 240 * c.scaling);
        EXPECT_EQ(r.panelSpacing, 16 * c.scaling);
        EXPECT_EQ(r.handleSize, 18 * c.scaling);
        EXPECT_EQ(r.hueTrackHeight, 8 * c.scaling);
        EXPECT_EQ(r.recentSwatchSize, 20 * c.scaling);
        EXPECT_EQ(r.recentSpacing, 4 * c.scaling);
        EXPECT_EQ(r.inputSpacing, 8 * c.scaling);
        EXPECT_EQ(r.swatchSize, 32 * c.scaling);
        // The order is start, top, end, bottom: 12 at the end and 4 on the other sides.
        EXPECT_EQ(r.triggerPadding, CoreEdgeInsets::directional(4 * c.scaling, 4 * c.scaling, 12 * c.scaling,
                                                                4 * c.scaling));
        // The padding is kept by reading direction, and triggerInsets() turns it into left and
        // right for the view.
        const TextFieldInsets insets = r.triggerInsets();
        EXPECT_EQ(std::tuple(insets.left, insets.top, insets.right, insets.bottom),
                  std::tuple(4 * c.scaling, 4 * c.scaling, 12 * c.scaling, 4 * c.scaling))
                << "start on the left";
    }
}

TEST(ColorPickerStyle, BordersRiseToTheMinimumStrokeAndTheHandleRingsStayThicker)
{
    struct Case {
        double scaling;
        std::optional<double> minStroke;
        double thin, selected, ring;
    };
    // Each width is its base of 1, 2 or 3 times the scaling, raised to the minimum if that is
    // larger. A minimum of 2 lifts the thin border from 1 to 2 and leaves 2 and 3 alone. A minimum
    // of 4 exceeds all three, so they meet at 4 and the ring is no thicker than the rest.
    const Case cases[] = {
            {1, std::nullopt, 1, 2, 3},
            {1, 2, 2, 2, 3},
            {2, std::nullopt, 2, 4, 6},
            {1, 4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        // No minimum is printed as 0 in the trace.
        SCOPED_TRACE(::testing::Message() << c.scaling << " " << c.minStroke.value_or(0));
        const ResolvedColorPicker r = resolveColorPicker(colorPickerTheme(c.scaling, c.minStroke), std::nullopt);
        EXPECT_EQ(r.swatchBorderWidth, c.thin);
        EXPECT_EQ(r.triggerBorderWidth, c.thin);
        EXPECT_EQ(r.recentBorderWidth, c.thin);
        EXPECT_EQ(r.recentSelectedBorderWidth, c.selected);
        EXPECT_EQ(r.handleBorderWidth, c.ring);
        EXPECT_EQ(r.hueHandleBorderWidth, c.ring);
    }
}

TEST(ColorPickerStyle, TheAreaKeepsItsCornersAtAnyScalingWhileTheOtherCornersScale)
{
    for (double scaling : {0.5, 1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scaling);
        const ResolvedColorPicker r = resolveColorPicker(colorPickerTheme(scaling), std::nullopt);
        // Compared with a plain 8 and not with 8 * scaling: at 3 the trigger's corners grow to 30
        // while the area's stay as they are.
        EXPECT_EQ(r.areaRadius, 8);
        EXPECT_EQ(r.swatchRadius, 6 * scaling);
        EXPECT_EQ(r.recentSwatchRadius, 6 * scaling);
        EXPECT_EQ(r.triggerRadius, 10 * scaling);
        // The track is 8 high and its corners 4, both times the scaling, so its ends stay half
        // circles at any size.
        EXPECT_EQ(r.hueTrackRadius, 4 * scaling);
    }
}

TEST(ColorPickerStyle, ColoursTextsAndTheRecordsForTheTabsFieldsAndPopover)
{
    const ThemeData theme = presetLightTheme();
    const ResolvedColorPicker r = resolveColorPicker(theme, std::nullopt);
    EXPECT_EQ(r.outlineColor, surfaceTokenColour(theme, T::outlineVariant));
    EXPECT_EQ(r.triggerBorderColor, surfaceTokenColour(theme, T::outlineVariant));
    EXPECT_EQ(r.triggerBackground, surfaceTokenColour(theme, T::surface));
    EXPECT_EQ(r.selectedColor, surfaceTokenColour(theme, T::primary));
    // The rings of both handles are plain white and not taken from a theme colour.
    EXPECT_EQ(r.handleBorderColor, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(r.hueHandleBorderColor, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(r.inputLabelStyle.color(), surfaceTokenColour(theme, T::onSurfaceSubtle));
    EXPECT_EQ(r.recentTitleStyle.color(), surfaceTokenColour(theme, T::onSurfaceSubtle));
    EXPECT_EQ(r.hexTextStyle.color(), surfaceTokenColour(theme, T::onSurface));
    EXPECT_EQ(r.placeholderStyle.color(), surfaceTokenColour(theme, T::onSurfaceVariant));
    EXPECT_EQ(r.inputLabelStyle.style.fontSize, r.placeholderStyle.style.fontSize) << "both are body-small";
    // The icon style keeps the colour as a token, while chevronColor is the same token already
    // resolved against the theme.
    EXPECT_EQ(r.chevronStyle, (CoreIconStyle{.size = 16, .color = CoreColor::fromToken(T::onSurfaceVariant)}));
    EXPECT_EQ(r.chevronColor, surfaceTokenColour(theme, T::onSurfaceVariant)) << "the chevron's colour for the view";
    EXPECT_EQ(r.chevronSize(), 16);
    // Only the background is set for the tabs. The text field record below is left entirely at its
    // defaults, so whatever those are decides how the fields look.
    EXPECT_EQ(r.tabsStyle, (CoreToggleGroupStyle{.backgroundColor = CoreColor::fromToken(T::surfaceContainerHigh)}));
    EXPECT_EQ(r.textFieldStyle, CoreTextFieldStyle{});
    // An assertion and not an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(r.popoverStyle.popupStyle);
    // The corners are 14 at the preset's own scaling; this test does not cover other scalings.
    EXPECT_EQ(r.popoverStyle.popupStyle->borderRadius, (CoreBorderRadius{14, 14, 14, 14}));
    EXPECT_EQ(r.handleShadows.count(), 2);
}

} // namespace
} // namespace varnel::vexa_kit
