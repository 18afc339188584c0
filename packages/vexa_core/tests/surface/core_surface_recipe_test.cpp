/*
 * Pins what a surface style resolves to: a recipe bundling optional materials with geometry,
 * colour, typography, morph and accessibility settings. CoreSurfaceRecipe::of turns a style id
 * into that bundle, and callers then run its parts, such as color.apply on a scheme or
 * geometry.radius on a number. The default style leaves the optional parts checked here empty and
 * changes neither the scheme nor the geometry, while the others are checked for what sets them
 * apart. The tests that need a full light scheme share one through lightScheme().
 */
#include "vexa_core/surface/core_surface_recipe.h"

#include "vexa_core/tests/color/color_scheme_samples.h"
#include "vexa_core/color/core_color_conversion.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/color/vexa_semantic_mapping.h"
#include "vexa_core/surface/core_surface_tuning.h"

#include <gtest/gtest.h>

using namespace varnel::vexa_core;

namespace {

const CoreColorScheme& lightScheme()
{
    // Built on the first call and kept for the rest of the run, so returned references stay valid
    // and the resolving happens once.
    static const CoreColorScheme scheme = VexaSemanticMapping::light().resolved(CoreBrightness::light);
    return scheme;
}

// The optional is dereferenced unchecked, so the slot passed in must be set.
double lightnessOf(const std::optional<CoreColor>& color) { return CoreColorConversion::colorToOKLch(*color).lightness; }

} // namespace

TEST(CoreSurfaceRecipe, DefaultStyleBendsNothing)
{
    const CoreSurfaceRecipe recipe = CoreSurfaceRecipe::of(CoreSurfaceStyleId::defaultStyle);
    EXPECT_EQ(recipe.id, CoreSurfaceStyleId::defaultStyle);
    EXPECT_FALSE(recipe.surface);
    EXPECT_FALSE(recipe.functionalSurface);
    EXPECT_FALSE(recipe.nestedSurfaces);
    EXPECT_FALSE(recipe.overlayMorph);
    EXPECT_FALSE(recipe.refraction);
    EXPECT_FALSE(recipe.typography.minFontWeight);
    EXPECT_EQ(recipe.color.apply(lightScheme()), lightScheme());
    EXPECT_TRUE(recipe.geometry.atDevicePixelRatio(2).isIdentity());
    EXPECT_EQ(recipe.a11y.focusOutline, CoreFocusOutlineStyle{});
    EXPECT_EQ(recipe.a11y.boundary, CoreSurfaceBoundaryMechanism::stroke);
    EXPECT_FALSE(recipe.a11y.translucent);
}

TEST(CoreSurfaceRecipe, LiquidGlassCarriesItsMaterials)
{
    const CoreSurfaceRecipe recipe = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass);
    // Fatal on failure, because the lines below dereference surface.
    ASSERT_TRUE(recipe.surface);
    EXPECT_EQ(recipe.surface, recipe.functionalSurface);
    EXPECT_EQ(recipe.surface->type, SurfaceType::glass);
    EXPECT_EQ(recipe.surface->blurRadius, 4);
    EXPECT_EQ(recipe.surface->saturation, 1.6);
    EXPECT_EQ(recipe.surface->sheen->lightColor, CoreColor::fromToken(CoreColorTokens::outline, 0.16));
    for (CoreSurfaceRole role : {CoreSurfaceRole::content, CoreSurfaceRole::functional}) {
        const QList<CoreSurfaceToken> nested = recipe.nestedSurfaces->value(role);
        ASSERT_EQ(nested.size(), 1);
        // Nested layers drop the blur and neutralise the backdrop brightness but keep the outer
        // opacity, so they stay see-through without blurring again.
        EXPECT_FALSE(nested[0].blurRadius);
        EXPECT_EQ(nested[0].backdropBrightness, (CoreBackdropBrightness{1, 1}));
        EXPECT_EQ(nested[0].opacity, recipe.surface->opacity);
    }
    EXPECT_EQ(recipe.overlayMorph, CoreMorphSpring(CoreMorphSpeed::fast));
    EXPECT_EQ(recipe.refraction->bezel, 0.27);
    EXPECT_TRUE(recipe.a11y.translucent);
    EXPECT_EQ(recipe.a11y.focusOutline.gapColor, CoreColor(0));
    EXPECT_EQ(recipe.a11y.boundaryShadowStrength, 1.0);
    EXPECT_TRUE(recipe.geometry.isIdentity());
}

TEST(CoreSurfaceRecipe, OtherStylesBendGeometryAndType)
{
    const CoreSurfaceRecipe brutal = CoreSurfaceRecipe::of(CoreSurfaceStyleId::neoBrutalism);
    EXPECT_EQ(brutal.typography.minFontWeight, 600);
    // Here the style pulls 64 down to 6; claymorphism below lifts 2 to 16.
    EXPECT_EQ(brutal.geometry.radius(64), 6);
    EXPECT_EQ(brutal.geometry.injectedCast.size(), 1);
    EXPECT_EQ(brutal.geometry.auxiliaryLength, 4);
    EXPECT_EQ(brutal.a11y.focusOutline.gapColor, CoreColor::fromToken(CoreColorTokens::surface));
    EXPECT_EQ(CoreSurfaceRecipe::of(CoreSurfaceStyleId::claymorphism).geometry.radius(2), 16);
    const CoreSurfaceRecipe neu = CoreSurfaceRecipe::of(CoreSurfaceStyleId::neumorphism);
    EXPECT_TRUE(neu.geometry.mirrorShadows);
    EXPECT_TRUE(neu.color.flattenContainers);
    EXPECT_EQ(neu.a11y.disabledSignal, CoreSurfaceDisabledSignal::flattenedSurface);
    for (CoreSurfaceStyleId id : {CoreSurfaceStyleId::neoBrutalism, CoreSurfaceStyleId::claymorphism, CoreSurfaceStyleId::neumorphism})
        EXPECT_FALSE(CoreSurfaceRecipe::of(id).surface) << toString(id).toStdString();
    EXPECT_EQ(toString(CoreSurfaceStyleId::liquidGlass), QStringLiteral("CoreSurfaceStyleId.liquidGlass"));
}

TEST(CoreSurfaceRecipe, EqualityReachesNestedTokens)
{
    const CoreSurfaceRecipe glass = CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass);
    EXPECT_EQ(glass, CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass));
    EXPECT_EQ(qHash(glass), qHash(CoreSurfaceRecipe::of(CoreSurfaceStyleId::liquidGlass)));

    // The edit below must leave glass untouched: were storage shared between the two, they would
    // still compare equal and the check would fail.
    CoreSurfaceRecipe changed = glass;
    (*changed.nestedSurfaces)[CoreSurfaceRole::content][0].saturation = 1.2;
    EXPECT_NE(changed, glass);

    CoreSurfaceRecipe relabelled = CoreSurfaceRecipe::of(CoreSurfaceStyleId::defaultStyle);
    // The id takes part in equality, so otherwise equal recipes differ once relabelled.
    relabelled.id = CoreSurfaceStyleId::claymorphism;
    EXPECT_NE(relabelled, CoreSurfaceRecipe::of(CoreSurfaceStyleId::defaultStyle));

    EXPECT_EQ(CoreSurfaceTuning{}.applyTo(glass), glass);
    const CoreSurfaceRecipe squared = glass.copyWith({.geometry = CoreSurfaceGeometryConstraint{.radiusMax = 0}});
    EXPECT_EQ(squared.geometry.radius(8), 0);
    EXPECT_EQ(squared.surface, glass.surface);
}

TEST(CoreSurfaceColorConstraint, EmphasisPullsOutlinesTowardOnSurface)
{
    const CoreColorScheme& scheme = lightScheme();
    const CoreColorScheme bent = CoreSurfaceRecipe::of(CoreSurfaceStyleId::neumorphism).color.apply(scheme);

    // Flattening gives these two containers the value of surface; the highest one is left as it
    // was.
    EXPECT_EQ(bent.surfaceContainer()->value(), scheme.surface()->value());
    EXPECT_EQ(bent.surfaceContainerLow()->value(), scheme.surface()->value());
    EXPECT_EQ(bent.surfaceContainerHighest(), scheme.surfaceContainerHighest());

    const double target = lightnessOf(scheme.onSurface());
    // The slots are pointers to getters, so one loop body reads the same colour from both schemes.
    for (auto slot : {&CoreColorScheme::outline, &CoreColorScheme::outlineVariant, &CoreColorScheme::outlineSubtle}) {
        const double before = lightnessOf((scheme.*slot)());
        // An emphasis of one half moves lightness halfway to onSurface: an outline at 0.8 with a
        // target of 0.2 would land at 0.5.
        EXPECT_NEAR(lightnessOf((bent.*slot)()), before + (target - before) * 0.5, 0.01);
    }
    // The accents only make the trip through OKLCh.
    EXPECT_NEAR(lightnessOf(bent.primary()), lightnessOf(scheme.primary()), 0.005);

    // Without tertiary there is nothing to convert: a misuse.
    const CoreColorScheme partial = color_samples::requiredOnly({.surface = CoreColor(0xFFFFFFFF), .onSurface = CoreColor(0xFF000000)});
    // Only the emphasis is set, yet apply still needs tertiary, since the accents go through the
    // conversion as well.
    EXPECT_EQ(color_samples::failureText([&] { CoreSurfaceColorConstraint{.emphasis = 1}.apply(partial); }),
              QStringLiteral("Bad state: the surface colour constraint needs the scheme's tertiary colour"));
}
