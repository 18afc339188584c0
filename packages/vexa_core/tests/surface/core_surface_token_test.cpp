/*
 * Pins the surface token and the edge it carries: when a token counts as transparent, how it
 * prints and serialises, and how its bevel becomes drawable data. The token holds an optional
 * sheen, the sheen a bevel, and the bevel turns its light angle, thickness and intensities into
 * inset shadow layers through toLayers and into angle and alpha stops through rimSweep. Most
 * samples come from the liquid glass recipe, so changing that recipe's numbers changes the
 * expected texts, JSON and layers here.
 */
#include "vexa_core/surface/core_surface_token.h"

#include "base/json.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/surface/core_surface_recipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varnel;
using namespace varnel::vexa_core;

namespace {

// The recipe is a temporary, so its token is copied into a static; bevel() can then hand out a
// reference into it that lasts for the run.
const CoreSurfaceToken& glass() { static const CoreSurfaceToken token = *CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass).surface; return token; }
const CoreSurfaceEdgeBevel& bevel() { return glass().sheen->bevel; }

} // namespace

TEST(CoreSurfaceToken, TransparencyComesFromOpacityBelowOneOrABlur)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        CoreSurfaceOpacity opacity;
        std::optional<double> blur;
        bool transparent;
    } cases[] = {{{1, 1}, std::nullopt, false}, {{1, 0.99}, std::nullopt, true}, {{1, 1}, 4.0, true},
                 {{nan, 1}, std::nullopt, true}};
    // Either mode below 1 is enough. NaN opacity counts as transparent too, which a plain opacity
    // < 1 test would miss because ordered comparisons with NaN are false.
    for (const auto& entry : cases) {
        const CoreSurfaceToken token{.type = SurfaceType::glass, .opacity = entry.opacity, .blurRadius = entry.blur};
        EXPECT_EQ(token.usesTransparency(), entry.transparent) << token.toString().toStdString();
    }
}

TEST(CoreSurfaceToken, WithoutTransparencyKeepsTheEdge)
{
    const CoreSurfaceToken opaque = glass().withoutTransparency();
    EXPECT_FALSE(opaque.usesTransparency());
    // The edge survives, while opacity, blur, saturation and backdrop brightness go back to
    // neutral.
    EXPECT_EQ(opaque.sheen, glass().sheen);
    EXPECT_TRUE(opaque.drawsOwnEdge);
    EXPECT_EQ(opaque.saturation, 1.0);
    EXPECT_EQ(opaque.backdropBrightnessIn(CoreBrightness::dark), 1.0);
    EXPECT_EQ(opaque.toString(), QStringLiteral("Surface.glass(opacity: SurfaceOpacity.same(1.0), blur: null)"));
    EXPECT_EQ(glass().opacityIn(CoreBrightness::dark), 0.6);
    EXPECT_EQ(glass().opacityIn(CoreBrightness::light), 0.5);
    EXPECT_EQ(glass().backdropBrightnessIn(CoreBrightness::light), 0.92);
}

TEST(CoreSurfaceToken, TextForms)
{
    EXPECT_EQ((CoreSurfaceOpacity{0.5, 0.6}).toString(), QStringLiteral("SurfaceOpacity(light: 0.5, dark: 0.6)"));
    EXPECT_EQ((CoreSurfaceOpacity{0.5, 0.5}).toString(), QStringLiteral("SurfaceOpacity.same(0.5)"));
    EXPECT_EQ((CoreBackdropBrightness{0.92, 0.6}).toString(), QStringLiteral("BackdropBrightness(light: 0.92, dark: 0.6)"));
    EXPECT_EQ(CoreSurfaceToken{}.toString(), QStringLiteral("Surface.flat"));
    EXPECT_EQ((CoreSurfaceToken{.type = SurfaceType::tonal, .elevation = 2}).toString(), QStringLiteral("Surface.tonal(elevation: 2)"));
    EXPECT_EQ(glass().toString(), QStringLiteral("Surface.glass(opacity: SurfaceOpacity(light: 0.5, dark: 0.6), blur: 4.0)"));
    EXPECT_EQ(bevel().toString(),
              QStringLiteral("CoreSurfaceEdgeBevel(thickness: 2.0, light: -45.0° at 0.8, glow: 12.0, rim: 2.0 at 1.0)"));
    // Both sheen colours are left out of the text, though the JSON carries them.
    EXPECT_EQ(glass().sheen->toString(), QStringLiteral("CoreSurfaceEdgeSheen(width: 1.0, fade: 0.18, bevel: ") + bevel().toString() + QLatin1Char(')'));
}

TEST(CoreSurfaceToken, JsonForm)
{
    // Compared as text, so key order and number form count: elevation is the integer 0, while blur
    // prints as 4.0. The outline colour at 0.16 is written outline/16.
    EXPECT_EQ(varnel::dumpJson(glass().toJson()).toStdString(),
              std::string(R"({"type":"glass","elevation":0,"opacity":{"light":0.5,"dark":0.6},"blurRadius":4.0,)"
                         R"("saturation":1.6,"backdropBrightness":{"light":0.92,"dark":0.6},"sheen":{"width":1.0,)"
                         R"("lightColor":"outline/16","darkColor":"outline/25","fade":0.18,"bevel":{"thickness":2.0,)"
                         R"("lightAngle":-45.0,"lightIntensity":0.8,"glowSpread":12.0,"rimWidth":2.0,"rimIntensity":1.0}},)"
                         R"("drawsOwnEdge":true})"));
    // An absent blur or sheen is written as null rather than omitted.
    EXPECT_EQ(varnel::dumpJson(CoreSurfaceToken{}.toJson()).toStdString(),
              std::string(R"({"type":"flat","elevation":0,"opacity":{"light":1.0,"dark":1.0},"blurRadius":null,)"
                         R"("saturation":1.0,"backdropBrightness":{"light":1.0,"dark":1.0},"sheen":null,"drawsOwnEdge":false})"));
}

TEST(CoreSurfaceToken, EqualityAndCopyWith)
{
    const CoreSurfaceToken plain = glass().copyWith({.drawsOwnEdge = false});
    EXPECT_NE(plain, glass());
    EXPECT_EQ(plain.copyWith({.drawsOwnEdge = true}), glass());
    EXPECT_EQ(qHash(plain.copyWith({.drawsOwnEdge = true})), qHash(glass()));
    CoreSurfaceEdgeSheen wider = *glass().sheen;
    wider.width = 2;
    EXPECT_EQ(glass().copyWith({.sheen = wider}).sheen->width, 2);
    EXPECT_EQ(glass().copyWith({}), glass());
}

TEST(CoreSurfaceEdgeSheen, FadeIsClampedToHalf)
{
    // Values above one half come down to 0.5 and negatives rise to 0.
    for (const auto& [fade, effective] : {std::pair{0.9, 0.5}, {-1.0, 0.0}, {0.18, 0.18}})
        EXPECT_EQ((CoreSurfaceEdgeSheen{.fade = fade}).effectiveFade(), effective);
}

TEST(CoreSurfaceEdgeBevel, LayersOfTheSystemBevel)
{
    const CoreShadowLayers layers = bevel().toLayers();
    ASSERT_EQ(layers.size(), 3);
    // Columns are blur, x offset, y offset, opacity and spread. For thickness 2 at 45° the offset
    // is 2 × 0.7071 = 1.414 per axis; the opposite layer has 0.4 of the intensity, 0.8 × 0.4 =
    // 0.32; the glow blurs by its 12, and the spreads are minus one third of thickness or glow,
    // −2/3 and −4.
    const double expected[3][5] = {{1.34, 1.414, 1.414, 0.8, -2.0 / 3},
                                   {1.34, -1.414, -1.414, 0.32, -2.0 / 3},
                                   {12, 0, 0, 0.584, -4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(layers[i].inset);
        EXPECT_DOUBLE_EQ(layers[i].blurRadius, expected[i][0]);
        EXPECT_NEAR(layers[i].offsetX, expected[i][1], 1e-3);
        EXPECT_NEAR(layers[i].offsetY, expected[i][2], 1e-3);
        EXPECT_DOUBLE_EQ(layers[i].opacity, expected[i][3]);
        EXPECT_DOUBLE_EQ(layers[i].spreadRadius, expected[i][4]);
    }
}

TEST(CoreSurfaceEdgeBevel, RimBrightnessFollowsTheLight)
{
    // Fully lit at the light's angle, 0.4 on the opposite side, nothing at right angles to it.
    EXPECT_NEAR(bevel().rimAlphaAt(-45), 1, 1e-12);
    EXPECT_NEAR(bevel().rimAlphaAt(135), 0.4, 1e-12);
    EXPECT_NEAR(bevel().rimAlphaAt(45), 0, 1e-12);
    CoreSurfaceEdgeBevel dark = bevel();
    dark.rimIntensity = 0;
    EXPECT_FALSE(dark.drawsRim());
    EXPECT_EQ(dark.rimAlphaAt(-45), 0);
    EXPECT_TRUE(dark.rimSweep(100, 100, 10).isEmpty());
}

TEST(CoreSurfaceEdgeBevel, RimSweepGoesOnceAroundClockwise)
{
    const QList<CoreRimStop> stops = bevel().rimSweep(100, 100, 10);
    // Four corners with nine samples each, plus the stops at 0 and 360 that close the sweep.
    ASSERT_EQ(stops.size(), 1 + 36 + 1);
    EXPECT_EQ(stops.first().angle, 0);
    EXPECT_EQ(stops.last().angle, 360);
    EXPECT_EQ(stops.first().alpha, bevel().rimAlphaAt(0));
    // Equal neighbours are allowed, since a corner of radius 0 repeats its angle nine times.
    for (int i = 1; i < stops.size(); ++i)
        EXPECT_GE(stops[i].angle, stops[i - 1].angle) << i;
    // The first corner sample sits at the top of the right edge's arc: atan2(40, 50).
    EXPECT_NEAR(stops[1].angle, std::atan2(40.0, 50.0) * 180 / M_PI, 1e-9);

    // A radius beyond half the shorter side is clamped: a 40×100 rectangle with radius 50 is a
    // stadium, so its two top arcs share their centre on the axis.
    const QList<CoreRimStop> stadium = bevel().rimSweep(40, 100, 50);
    EXPECT_EQ(stadium, bevel().rimSweep(40, 100, 20));

    // With no radius all nine samples of an arc share the corner's angle.
    const QList<CoreRimStop> square = bevel().rimSweep(100, 100, 0);
    for (int j = 1; j <= 9; ++j)
        EXPECT_DOUBLE_EQ(square[j].angle, 45);
    EXPECT_TRUE(bevel().rimSweep(0, 100, 4).isEmpty());
}
