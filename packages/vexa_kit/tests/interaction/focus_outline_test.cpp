// The focus ring: its resolved geometry and colour, the shared stroke-width rule, the stood-off
// corners, and the QML view's layers placed outside the content and faded while shown.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/testing/kit_scene.h"

#include "base/testing/run_task.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;
using namespace std::chrono_literals;

ThemeData focusRingLightTheme()
{
    return ThemeData::fromCore(CoreThemePresets::light());
}

TEST(StrokeWidth, MapsSymbolicWidthsScalesAndRaisesToTheMinimum)
{
    CoreSurfaceGeometryConstraint geometry;
    geometry.hairline = 1;
    geometry.activeBoundary = 2;
    const struct {
        double width;
        double scaling;
        std::optional<double> minimum;
        bool scale;
        double expected;
    } cases[] = {
        {0, 2, 3, true, 0},        {0.5, 1, std::nullopt, true, 1}, {1.5, 1, std::nullopt, true, 2},
        {0.5, 2, std::nullopt, true, 2}, {2, 1, 3, true, 3},      {2, 2, std::nullopt, false, 2},
        {4, 1.25, 3, true, 5},
    };
    for (const auto& c : cases) {
        geometry.minStrokeWidth = c.minimum;
        EXPECT_DOUBLE_EQ(resolveStrokeWidth(c.width, geometry, c.scaling, c.scale), c.expected)
                << c.width << " at " << c.scaling;
    }
}

TEST(FocusOutlineStyle, DefaultsStandFourOutWithATwoPixelFocusRingColouredStroke)
{
    const ThemeData theme = focusRingLightTheme();
    const ResolvedFocusOutline resolved = resolveFocusOutline(theme, false, CoreFocusOutlineStyle{.borderRadius = CoreBorderRadius{4, 4, 4, 4}});
    EXPECT_EQ(resolved.offset, 4.0);
    EXPECT_EQ(resolved.width, 2.0);
    EXPECT_TRUE(resolved.solid);
    EXPECT_EQ(resolved.duration, 150ms);
    EXPECT_EQ(resolved.color, CoreColorToToolkit::toValue(theme.colorScheme().slot(CoreColorSlot::focusRing)));
    EXPECT_FALSE(resolved.gapColor);
    const FocusOutlineLook look = FocusOutlineStyle::lookOf(resolved, FocusOutlineStyle::Shape::Rectangle);
    EXPECT_EQ(look.ringRadius, 8.0) << "radius 4 grown by the offset";
    EXPECT_EQ(resolveFocusOutline(theme, true, std::nullopt).duration, 0ms) << "reduced motion";
    EXPECT_FALSE(resolveFocusOutline(theme, false, CoreFocusOutlineStyle{.width = 0}).solid);
}

TEST(FocusOutlineStyle, RadiiAndGapFollowTheStyle)
{
    const ThemeData theme = focusRingLightTheme();
    const auto lookFor = [&](const CoreFocusOutlineStyle& style) {
        return FocusOutlineStyle::lookOf(resolveFocusOutline(theme, false, style), FocusOutlineStyle::Shape::Rectangle);
    };
    EXPECT_EQ(lookFor({}).ringRadius, 0.0) << "no radius: square ring corners";
    EXPECT_EQ(lookFor({.borderRadius = CoreBorderRadius{}}).ringRadius, 4.0) << "explicit zero radii round by the offset";
    const CoreColor gapColour = CoreColor::fromChannels(255, 10, 20, 30);
    EXPECT_TRUE(lookFor({.gapColor = gapColour}).hasGap);
    EXPECT_FALSE(lookFor({.width = 4, .gapColor = gapColour}).hasGap) << "a width equal to the offset leaves no band";

    EXPECT_EQ(standoff(ToolkitBorderRadius{0, 3, 0, 3}, 2), (ToolkitBorderRadius{0, 5, 0, 5}));
    EXPECT_EQ(adjustedBorderRadius(ToolkitBorderRadius{0, 3, 0, 3}, 2), (ToolkitBorderRadius{2, 5, 2, 5}));
}

constexpr auto kOutlineScene = R"(
FocusOutline {
    objectName: "outline"
    x: 20; y: 20
    Rectangle { width: 40; height: 20 }
}
)";

TEST(FocusOutline, RingSitsOutsideTheContentAndFadesWhileShown)
{
    // The fade's clock, stepped by the test rather than by how soon a busy machine runs Qt's timer.
    ManualAnimationDriver animations;
    KitScene scene(kOutlineScene);
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* outline = scene.item(QStringLiteral("outline"));
    QQuickItem* ring = scene.item(QStringLiteral("varnel.vexa_kit.focusOutline.ring"));
    ASSERT_TRUE(outline && ring);
    EXPECT_EQ(QSizeF(outline->implicitWidth(), outline->implicitHeight()), QSizeF(40, 20)) << "the content's size";
    EXPECT_EQ(QRectF(ring->position(), ring->size()), QRectF(-4, -4, 48, 28));
    EXPECT_EQ(ring->opacity(), 0.0);
    EXPECT_EQ(ring->property("radius").toDouble(), 0.0) << "the default style has square corners";
    outline->setProperty("borderRadius", 6.0);
    EXPECT_EQ(ring->property("radius").toDouble(), 10.0) << "a radius from the view, stood off by the offset";
    outline->setProperty("borderRadius", -1.0);
    EXPECT_EQ(ring->property("radius").toDouble(), 0.0) << "unset again: the style's";
    EXPECT_FALSE(scene.item(QStringLiteral("varnel.vexa_kit.focusOutline.gap"))->isVisible()) << "no gap colour";
    outline->setProperty("shown", true);
    scene.grab();
    animations.advance(50);
    EXPECT_GT(ring->opacity(), 0.0);
    EXPECT_LT(ring->opacity(), 1.0) << "fades in on Qt's animation clock";
    animations.advance(1000);
    EXPECT_EQ(ring->opacity(), 1.0);
}

} // namespace
} // namespace varnel::vexa_kit
