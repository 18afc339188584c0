/*
 * Exercises the rules that bend radii, shadows, stroke widths and insets for a surface style. A
 * constraint is a value: atBrightness and atDevicePixelRatio return adjusted constraints, and
 * radius, borderRadius, shadow and insets then map inputs through them. A default constraint
 * leaves ordinary values alone, which gives the baseline the other cases are measured against.
 */
#include "vexa_core/surface/core_surface_geometry_constraint.h"

#include <gtest/gtest.h>

#include <limits>

using namespace varnel::vexa_core;

namespace {

CoreShadowLayer outer(double opacity, double dx = 1, double dy = 2)
{
    return CoreShadowLayer{.blurRadius = 8, .inset = false, .offsetX = dx, .offsetY = dy, .opacity = opacity, .spreadRadius = 1};
}

CoreShadowLayer inner(double opacity)
{
    return CoreShadowLayer{.blurRadius = 3, .inset = true, .offsetX = 0, .offsetY = 1, .opacity = opacity, .spreadRadius = 0};
}

} // namespace

TEST(CoreSurfaceGeometryConstraint, RadiusRule)
{
    const CoreSurfaceGeometryConstraint standard;
    const CoreSurfaceGeometryConstraint clay{.radiusMin = 16, .radiusMax = 32};
    const CoreSurfaceGeometryConstraint brutal{.radiusMax = 6};
    const CoreSurfaceGeometryConstraint square{.radiusMax = 0};
    const CoreSurfaceGeometryConstraint fullLadder{.radiusMin = 2, .radiusMax = 64};
    // Limits do more than clamp: with a maximum of 6, radius 12 becomes 4, not 6, and with 16 to
    // 32, radius 6 becomes 20, not 16. Zero stays square even under a minimum, and 9999 escapes a
    // maximum of 6 but not one of 0.
    const struct {
        // A reference, so the constraints above must outlive the table.
        const CoreSurfaceGeometryConstraint& constraint;
        double in, out;
    } cases[] = {
            {standard, -3, 0}, {standard, 10000, 9999}, {standard, 7, 7},
            {clay, 2, 16},     {clay, 6, 20},           {clay, 64, 32},      {clay, 0, 0},
            {brutal, 12, 4},   {brutal, 64, 6},         {brutal, 9999, 9999},
            {square, 12, 0},   {square, 9999, 0},
            // Over the full ladder a radius snaps to its nearest step; 18 ties between 16 and 20 and
            // the lower step wins.
            {fullLadder, 18, 16}, {fullLadder, 19, 20}, {fullLadder, 7, 6},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.constraint.radius(entry.in), entry.out) << entry.in;
    EXPECT_EQ(standard.radius(std::numeric_limits<double>::quiet_NaN()), 0);

    const CoreBorderRadius corners{2, 6, 64, 0};
    EXPECT_EQ(standard.borderRadius(corners), corners);
    EXPECT_EQ(clay.borderRadius(corners), (CoreBorderRadius{16, 20, 32, 0}));
}

TEST(CoreSurfaceGeometryConstraint, ShadowsStrengthenInDarkModeAndMirror)
{
    const CoreShadowLayers layers{outer(0.125), outer(0.3)};
    const CoreSurfaceGeometryConstraint light;
    EXPECT_EQ(light.shadow(layers), layers);
    EXPECT_EQ(light.strengthen(layers), layers);

    const CoreSurfaceGeometryConstraint dark = light.atBrightness(CoreBrightness::dark);
    // Dark mode multiplies opacity by four here: 0.125 becomes 0.5, while 0.3 would reach 1.2 and
    // stops at 1.
    const CoreShadowLayers darker = dark.shadow(layers);
    EXPECT_EQ(darker[0].opacity, 0.5);
    EXPECT_EQ(darker[1].opacity, 1);
    EXPECT_EQ(darker[0].blurRadius, 8);
    EXPECT_EQ(dark.strengthen(layers), darker);

    const CoreSurfaceGeometryConstraint mirrored{.mirrorShadows = true};
    // The mirrored twin sits directly after its outer layer with both offsets negated; the inset
    // layer gets none, so two layers become three.
    const CoreShadowLayers twins = mirrored.shadow({outer(0.2, 3, 4), inner(0.1)});
    ASSERT_EQ(twins.size(), 3);
    EXPECT_EQ(twins[0], outer(0.2, 3, 4));
    EXPECT_EQ(twins[1], outer(0.2, -3, -4));
    EXPECT_EQ(twins[2], inner(0.1));

    // Blur is scaled (8 × 0 = 0), the offset is added (1 + 4, 2 + 4) and opacity is replaced,
    // while spread stays 1.
    const CoreSurfaceGeometryConstraint brutal{.shadowBlurScale = 0, .shadowOffset = CoreOffset{4, 4}, .shadowOpacity = 1.0};
    EXPECT_EQ(brutal.shadow({outer(0.1)}),
              (CoreShadowLayers{CoreShadowLayer{.blurRadius = 0, .inset = false, .offsetX = 5, .offsetY = 6, .opacity = 1, .spreadRadius = 1}}));
    EXPECT_TRUE(dark.shadow({}).isEmpty());
}

TEST(CoreSurfaceGeometryConstraint, IdentityAndPixelRatio)
{
    const CoreSurfaceGeometryConstraint standard;
    EXPECT_TRUE(standard.isIdentity());
    EXPECT_EQ(standard.atDevicePixelRatio(2), standard);
    EXPECT_EQ(standard.atDevicePixelRatio(std::numeric_limits<double>::quiet_NaN()), standard);

    const CoreSurfaceGeometryConstraint coarse = standard.atDevicePixelRatio(1.5);
    EXPECT_EQ(coarse.hairline, 1);
    EXPECT_EQ(coarse.activeBoundary, 1);
    EXPECT_FALSE(coarse.isIdentity());
    // Going from 1.5 to 3 restores the defaults, so the coarse widths do not stick to the
    // constraint.
    EXPECT_EQ(coarse.atDevicePixelRatio(3), standard);
    EXPECT_FALSE(standard.atBrightness(CoreBrightness::dark).isIdentity());

    // Changed stroke widths still leave radii alone: only the widths and the mode differ.
    EXPECT_EQ(coarse.radius(7), 7);
    const CoreEdgeInsets insets = CoreEdgeInsets::directional(1, 2, 3, 4);
    EXPECT_EQ(CoreSurfaceGeometryConstraint{.radiusMax = 6}.insets(insets), insets);
}

TEST(CoreSurfaceGeometryConstraint, EqualityComparesLayerLists)
{
    const CoreSurfaceGeometryConstraint a{.surfaceRim = {inner(0.55)}};
    CoreSurfaceGeometryConstraint b{.surfaceRim = {inner(0.55)}};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Lengthening the list is enough to break equality, even though the first layer still matches.
    b.surfaceRim.append(inner(0.1));
    EXPECT_NE(a, b);
    EXPECT_NE(a, (CoreSurfaceGeometryConstraint{.surfaceRim = {inner(0.5)}}));
    EXPECT_NE((CoreSurfaceGeometryConstraint{.shadowOffset = CoreOffset{4, 4}}),
              (CoreSurfaceGeometryConstraint{.shadowOffset = CoreOffset{4, 3}}));
}
