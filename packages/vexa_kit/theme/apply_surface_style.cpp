/*
 * Builds the window's theme by running the tuned surface recipe over the kit theme in steps:
 * geometry, colour, glass, morph, refraction, then type. Each step reads the result of those
 * before it, so their order matters. High contrast skips the colour and refraction steps and
 * clears the edge flags.
 */
#include "vexa_kit/theme/apply_surface_style.h"

#include "vexa_core/quality/core_quality_ladder.h"
#include "vexa_core/surface/core_surface_recipe.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

namespace {

// High contrast draws every edge itself, so no material may claim to draw its own.
std::optional<CoreSurfaceToken> underContrast(std::optional<CoreSurfaceToken> token, bool highContrast)
{
    if (token && highContrast)
        token->drawsOwnEdge = false;
    return token;
}

} // namespace

ThemeData applySurfaceStyle(const ThemeData& theme, bool highContrast, CoreBreakpointTier tier, double devicePixelRatio,
                            CoreSurfaceStyleId style, const CoreSurfaceTuning& tuning, CoreQualityTier quality)
{
    // Tuning goes in first, so every later step reads the tuned recipe and not the style's plain
    // one.
    const CoreSurfaceRecipe recipe = tuning.applyTo(CoreSurfaceRecipe::of(style));
    const CoreQualityLadder& ladder = CoreQualityLadder::standard();
    const CoreBrightness brightness = theme.coreBrightness();
    ThemeData result = theme;

    const CoreSurfaceGeometryConstraint geometry =
            recipe.geometry.atBrightness(brightness).atDevicePixelRatio(devicePixelRatio);
    if (!geometry.isIdentity())
        result = result.copyWith({.geometry = geometry});

    // Zero emphasis alone is not neutral: a recipe that flattens containers still has to change
    // the colour scheme.
    const bool neutralColour = recipe.color.emphasis == 0 && !recipe.color.flattenContainers;
    if (!neutralColour && !highContrast)
        result = result.copyWith({.colorScheme = recipe.color.apply(result.colorScheme())});

    // If no token settles at this quality, the whole block is skipped and the theme keeps its own
    // surface fields, nested surfaces included.
    if (const auto token = ladder.settle(recipe.surface, quality)) {
        // The functional surface falls back to the recipe's main surface when it has none of its
        // own, and is settled at the same quality.
        result = result.copyWith({
                .functionalSurface = underContrast(ladder.settle(recipe.functionalSurface ? recipe.functionalSurface
                                                                                          : recipe.surface,
                                                            quality),
                                                   highContrast),
                .nestedSurfaces = recipe.nestedSurfaces,
                .surfaceBackdropBrightness = std::optional(token->backdropBrightnessIn(brightness)),
                .surfaceBlur = token->blurRadius,
                .surfaceDrawsOwnEdge = token->drawsOwnEdge && !highContrast,
                .surfaceOpacity = std::optional(token->opacityIn(brightness)),
                .surfaceSaturation = std::optional(token->saturation),
                .surfaceSheen = token->sheen,
        });
    }

    if (recipe.overlayMorph)
        result = result.copyWith({.overlayMorph = recipe.overlayMorph});

    // Refraction settles separately from the surface token, so either can be absent without the
    // other.
    if (const auto refraction = ladder.settleRefraction(recipe.refraction, quality); refraction && !highContrast)
        result = result.copyWith({.surfaceRefraction = refraction});

    CoreTypography atTier = result.typography().atTier(tier);
    if (!(atTier == result.typography()))
        result = result.copyWith({.typography = std::move(atTier)});

    // Comes after the tier step and reads result, so the minimum weight is applied to the
    // typography of the window's tier.
    if (recipe.typography.minFontWeight)
        result = result.copyWith({.typography = recipe.typography.apply(result.typography())});
    return result;
}

} // namespace varnel::vexa_kit
