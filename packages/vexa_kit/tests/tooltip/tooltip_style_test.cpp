// The tooltip's look: the inverted colours and label-small text, the padding, radius and gap at two
// scalings, the glass values and opacity of the functional material, the side that follows a flip,
// and the tail's box and triangle on each side.

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/surface/surface_token_colour.h"
#include "vexa_kit/testing/preset_themes.h"
#include "vexa_kit/tooltip/tooltip_side.h"
#include "vexa_kit/tooltip/tooltip_style.h"
#include "vexa_kit/tooltip/tooltip_tail.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_recipe.h"

#include <gtest/gtest.h>

namespace varnel::vexa_kit {
namespace {

using namespace vexa_core;

TEST(ResolveTooltip, AnInvertedBoxWithLabelSmallTextAndNoTail)
{
    const ThemeData& theme = presetLightTheme();
    const ResolvedTooltip r = resolveTooltip(theme, 0);
    EXPECT_EQ(r.background, surfaceTokenColour(theme, CoreColorTokens::onSurface));
    EXPECT_EQ(r.textStyle.color(), surfaceTokenColour(theme, CoreColorTokens::surface));
    // The theme's font size is optional and may have a fraction, while QFont::pixelSize() is a
    // whole number, hence the fallback and the cast.
    EXPECT_EQ(r.textStyle.font().pixelSize(), int(theme.typography().labelSmall.fontSize.value_or(0)));
    EXPECT_EQ(r.borderRadius.topLeft, 8);
    EXPECT_EQ(r.borderRadius.bottomRight, 8);
    // QMarginsF takes left, top, right, bottom: 10 at the sides, 6 above and below.
    EXPECT_EQ(r.padding, QMarginsF(10, 6, 10, 6));
    EXPECT_EQ(r.gap, 8);
    // Without a tail both sizes are 0, the same state in which TooltipTail hides itself further
    // down.
    EXPECT_EQ(r.tailWidth, 0);
    EXPECT_EQ(r.tailHeight, 0);

    // Each length grows by the factor 1.5: padding 10 to 15 and 6 to 9, gap 8 to 12, radius 8 to
    // 12.
    const ResolvedTooltip large = resolveTooltip(theme.copyWith({.scaling = 1.5}), 0);
    EXPECT_EQ(large.padding, QMarginsF(15, 9, 15, 9));
    EXPECT_EQ(large.gap, 12);
    EXPECT_EQ(large.radius(), 12);
}

TEST(ResolveTooltip, GlassFromTheFunctionalMaterialWithItsOpacityAsTheAlpha)
{
    const ThemeData theme = presetLightTheme().copyWith(
            {.functionalSurface = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface});
    // The expected values come from the same theme the tooltip resolves against, so a change to
    // the recipe's numbers does not break this test.
    const auto token = theme.surfaceFor(CoreSurfaceRole::functional, 0);
    ASSERT_TRUE(token);
    const ResolvedTooltip r = resolveTooltip(theme, 0);
    EXPECT_TRUE(r.glass());
    EXPECT_EQ(r.blurRadius, token->blurRadius);
    EXPECT_EQ(r.saturation, token->saturation);
    ASSERT_TRUE(r.opacity);
    // color() is the background with the opacity as its alpha. The tolerance of one step in 255
    // allows for the alpha being rounded when it is stored in a colour.
    EXPECT_NEAR(r.color().alphaF(), *r.opacity, 1.0 / 255);
    EXPECT_EQ(r.color().rgb(), r.background.rgb());
}

TEST(TooltipSide, FollowsAFlipAlongItsOwnAxisUntilReleased)
{
    struct Case {
        CoreTooltipPosition configured;
        bool h;
        bool v;
        CoreTooltipPosition shown;
    };
    // A flip counts along the axis on which the bubble sits. For top, a vertical flip gives bottom
    // and a horizontal one changes nothing; for left with both flags set, the horizontal one alone
    // decides and gives right.
    const Case cases[] = {
            {CoreTooltipPosition::top, false, true, CoreTooltipPosition::bottom},
            {CoreTooltipPosition::top, true, false, CoreTooltipPosition::top},
            {CoreTooltipPosition::bottom, false, true, CoreTooltipPosition::top},
            {CoreTooltipPosition::left, true, true, CoreTooltipPosition::right},
            {CoreTooltipPosition::right, true, false, CoreTooltipPosition::left},
            {CoreTooltipPosition::right, false, true, CoreTooltipPosition::right},
    };
    for (const Case& c : cases) {
        TooltipSide side(c.configured);
        side.flipResolved(c.h, c.v);
        EXPECT_EQ(side.position(), c.shown) << enumName(c.configured).toStdString() << " " << c.h << c.v;
        // The side is worked out from the configured one each time, not from the one last shown.
        // Otherwise a top tooltip that had flipped to bottom would stay there once there was room
        // again.
        side.flipResolved(false, false);
        EXPECT_EQ(side.position(), c.configured) << "corrected again from the configured side";
    }
    // After release() a report no longer moves the side: the vertical flip that gave bottom in the
    // table leaves top in place.
    TooltipSide released(CoreTooltipPosition::top);
    released.release();
    released.flipResolved(false, true);
    EXPECT_EQ(released.position(), CoreTooltipPosition::top);
}

TEST(TooltipTail, SitsOnTheFacingEdgeAndPointsAtTheChild)
{
    // The bubble's centre is (130, 110). Above the child, the 8 wide tail starts at 130 - 4 = 126
    // and hangs from the bottom edge at 120. On the left the tail lies on its side, 4 wide and 8
    // high, so it starts at x 160 and y 110 - 4 = 106.
    const QRectF bubble(100, 100, 60, 20);
    struct Case {
        CoreTooltipPosition position;
        QRectF box;
        QPolygonF triangle;
    };
    const Case cases[] = {
            {CoreTooltipPosition::top, {126, 120, 8, 4}, QPolygonF({{0, 0}, {8, 0}, {4, 4}})},
            {CoreTooltipPosition::bottom, {126, 96, 8, 4}, QPolygonF({{4, 0}, {8, 4}, {0, 4}})},
            {CoreTooltipPosition::left, {160, 106, 4, 8}, QPolygonF({{0, 0}, {4, 4}, {0, 8}})},
            {CoreTooltipPosition::right, {96, 106, 4, 8}, QPolygonF({{4, 0}, {4, 8}, {0, 4}})},
    };
    for (const Case& c : cases) {
        const QRectF box = tooltipTailRect(c.position, bubble, 8, 4);
        EXPECT_EQ(box, c.box) << enumName(c.position).toStdString();
        // The triangle is in the box's own coordinates, starting at (0, 0). For top its tip is (4,
        // 4), pointing down at the child.
        EXPECT_EQ(tooltipTailPath(c.position, box.size()), c.triangle) << enumName(c.position).toStdString();
    }

    TooltipTail tail;
    tail.setBubble(bubble);
    EXPECT_FALSE(tail.isVisible()) << "0 × 0 is never drawn";
    // One size alone is not enough: the tail stays hidden until width and height are both above
    // zero.
    tail.setTailWidth(8);
    EXPECT_FALSE(tail.isVisible());
    tail.setTailHeight(4);
    EXPECT_TRUE(tail.isVisible());
    // The item moves and turns as soon as its side changes, to the same box as the left row of the
    // table.
    tail.setSide(QStringLiteral("left"));
    EXPECT_EQ(QRectF(tail.position(), tail.size()), QRectF(160, 106, 4, 8));
}

} // namespace
} // namespace varnel::vexa_kit
