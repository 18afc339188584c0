/*
 * Builds the complete recipe of each named surface style and makes recipes hashable and printable.
 * CoreSurfaceRecipe::of picks one builder function per style id, and each builder states only the
 * fields it sets apart from the struct defaults. Liquid glass is the one style that assigns
 * materials, an overlay spring and a refraction; the others work through accessibility, colour,
 * geometry and typography settings. Recipes are built afresh on each call, so a caller may change
 * its own without affecting another.
 */
#include "vexa_core/surface/core_surface_recipe.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

namespace {

// The lit edge of liquid glass and, through nestedGlassToken, of glass inside glass. Both colours
// refer to the outline token and differ only in opacity, 0.16 in light and 0.25 in dark.
CoreSurfaceEdgeSheen standardSheen()
{
    return CoreSurfaceEdgeSheen{
            .width = 1,
            .lightColor = CoreColor::fromToken(CoreColorTokens::outline, 0.16),
            .darkColor = CoreColor::fromToken(CoreColorTokens::outline, 0.25),
            .fade = 0.18,
            .bevel = {.thickness = 2, .lightAngle = -45, .lightIntensity = 0.8, .glowSpread = 12, .rimWidth = 2,
                      .rimIntensity = 1},
    };
}

CoreSurfaceToken liquidGlassToken()
{
    // Designated initializers have to follow the member order of CoreSurfaceToken, so a field
    // added here goes where the struct declares it.
    return CoreSurfaceToken{
            .type = SurfaceType::glass,
            .elevation = 0,
            .opacity = {.light = 0.5, .dark = 0.6},
            .blurRadius = 4,
            .saturation = 1.6,
            .backdropBrightness = {.light = 0.92, .dark = 0.6},
            .sheen = standardSheen(),
            .drawsOwnEdge = true,
    };
}

// Inside glass the backdrop is already blurred and brightened once.
CoreSurfaceToken nestedGlassToken()
{
    CoreSurfaceToken token = liquidGlassToken();
    // No radius differs from a radius of 0, because usesTransparency asks only whether one is
    // present. The nested token still counts as transparent through its opacities of 0.5 and 0.6.
    token.blurRadius.reset();
    token.backdropBrightness = {.light = 1, .dark = 1};
    return token;
}

CoreSurfaceRecipe defaultRecipe() { return CoreSurfaceRecipe{}; }

CoreSurfaceRecipe liquidGlassRecipe()
{
    const CoreSurfaceToken glass = liquidGlassToken();
    // One entry serves every depth, since levels beyond the end of the list take the last entry.
    const QList<CoreSurfaceToken> nested{nestedGlassToken()};
    return CoreSurfaceRecipe{
            .id = CoreSurfaceStyleId::liquidGlass,
            .a11y = {.focusOutline = {.width = 3, .gapColor = CoreColor(0)},
                     .boundary = CoreSurfaceBoundaryMechanism::shadow,
                     .boundaryShadowStrength = 1.0,
                     .disabledSignal = CoreSurfaceDisabledSignal::flattenedSurface,
                     .translucent = true},
            .surface = glass,
            .functionalSurface = glass,
            .nestedSurfaces = CoreNestedSurfaces{{CoreSurfaceRole::content, nested}, {CoreSurfaceRole::functional, nested}},
            .overlayMorph = CoreMorphSpring(CoreMorphSpeed::fast),
            .refraction = CoreSurfaceRefraction{.bezel = 0.27, .strength = 0.8, .refractiveIndex = 1.5,
                                                .dispersion = 0.5, .lens = 0.08, .fallbackBlurAdd = 4.0},
    };
}

CoreSurfaceRecipe neoBrutalismRecipe()
{
    // The shadow is hard-edged: blur scale 0, full opacity and an offset of 4 by 4. The injected
    // layer carries the same offset and opacity, also without blur.
    return CoreSurfaceRecipe{
            .id = CoreSurfaceStyleId::neoBrutalism,
            .a11y = {.focusOutline = {.width = 6, .gapColor = CoreColor::fromToken(CoreColorTokens::surface)}},
            .color = {.emphasis = 1.0},
            .geometry = {.radiusMax = 6,
                         .minStrokeWidth = 4,
                         .shadowBlurScale = 0,
                         .shadowOffset = CoreOffset{4, 4},
                         .shadowOpacity = 1.0,
                         .injectedCast = {CoreShadowLayer{.blurRadius = 0, .inset = false, .offsetX = 4, .offsetY = 4,
                                                          .opacity = 1.0, .spreadRadius = 0}},
                         .auxiliaryLength = 4},
            .typography = {.minFontWeight = 600},
    };
}

CoreSurfaceRecipe claymorphismRecipe()
{
    return CoreSurfaceRecipe{
            .id = CoreSurfaceStyleId::claymorphism,
            .a11y = {.focusOutline = {.width = 2}},
            .geometry = {.radiusMin = 16,
                         .radiusMax = 32,
                         .shadowBlurScale = 1.6,
                         .surfaceRim = {CoreShadowLayer{.blurRadius = 6, .inset = true, .offsetX = 0, .offsetY = 2,
                                                        .opacity = 0.55, .spreadRadius = 0}}},
    };
}

CoreSurfaceRecipe neumorphismRecipe()
{
    return CoreSurfaceRecipe{
            .id = CoreSurfaceStyleId::neumorphism,
            .a11y = {.focusOutline = {.width = 3},
                     .boundary = CoreSurfaceBoundaryMechanism::shadow,
                     .boundaryShadowStrength = 1.0,
                     .disabledSignal = CoreSurfaceDisabledSignal::flattenedSurface},
            .color = {.emphasis = 0.5, .flattenContainers = true},
            .geometry = {.shadowBlurScale = 2.0, .mirrorShadows = true},
    };
}

size_t hashNested(const CoreNestedSurfaces& nested)
{
    // Entry order is the hash table's own, so the entries combine order-independently.
    size_t hash = 0;
    for (auto it = nested.cbegin(); it != nested.cend(); ++it) {
        // Within a list the order does count, because position stands for nesting depth, so each
        // token's hash is chained onto the previous result.
        size_t list = 0;
        for (const CoreSurfaceToken& token : it.value())
            list = qHashMulti(list, qHash(token));
        // The key is mixed in before the XOR. Liquid glass gives both roles the same list, so the
        // hashes of the lists alone would be equal and cancel to 0.
        hash ^= qHashMulti(0, qHash(it.key()), list);
    }
    return hash;
}

} // namespace

CoreSurfaceRecipe CoreSurfaceRecipe::of(CoreSurfaceStyleId id)
{
    // There is no default label, so a compiler that checks enum switches can point out a style
    // without a case. At run time such a style gets the default recipe.
    switch (id) {
    case CoreSurfaceStyleId::defaultStyle: break;
    case CoreSurfaceStyleId::liquidGlass: return liquidGlassRecipe();
    case CoreSurfaceStyleId::neoBrutalism: return neoBrutalismRecipe();
    case CoreSurfaceStyleId::claymorphism: return claymorphismRecipe();
    case CoreSurfaceStyleId::neumorphism: return neumorphismRecipe();
    }
    return defaultRecipe();
}

CoreSurfaceRecipe CoreSurfaceRecipe::copyWith(const Changes& changes) const
{
    CoreSurfaceRecipe copy = *this;
    // A change replaces the whole constraint and is not merged into it: giving neumorphism a
    // colour constraint with only emphasis set puts flattenContainers back to its default. The id
    // stays that of the source recipe.
    copy.color = changes.color.value_or(color);
    copy.geometry = changes.geometry.value_or(geometry);
    return copy;
}

size_t qHash(const CoreSurfaceA11yContract& contract, size_t seed)
{
    return qHashMulti(seed, qHash(contract.focusOutline), int(contract.boundary),
                      contract.boundaryShadowStrength ? qHashMulti(1, *contract.boundaryShadowStrength) : size_t(0),
                      int(contract.disabledSignal), contract.translucent);
}

// Leaves out the focus outline and the boundary strength, so two unequal contracts can print the
// same text.
void PrintTo(const CoreSurfaceA11yContract& contract, std::ostream* out)
{
    *out << "CoreSurfaceA11yContract(boundary: " << toString(contract.boundary).toStdString()
         << ", disabledSignal: " << toString(contract.disabledSignal).toStdString()
         << ", translucent: " << contract.translucent << ")";
}

// Must stay consistent with the defaulted ==, which compares every member. A new member joins the
// comparison by itself but enters the hash only when listed here.
size_t qHash(const CoreSurfaceRecipe& recipe, size_t seed)
{
    const auto optionalHash = [](const auto& value) { return value ? qHash(*value) : size_t(0); };
    return qHashMulti(seed, int(recipe.id), qHash(recipe.a11y), qHash(recipe.color), qHash(recipe.geometry),
                      qHash(recipe.typography), optionalHash(recipe.surface), optionalHash(recipe.functionalSurface),
                      recipe.nestedSurfaces ? hashNested(*recipe.nestedSurfaces) : size_t(0),
                      optionalHash(recipe.overlayMorph), optionalHash(recipe.refraction));
}

// Prints the style id alone, so a recipe and its copyWith variant look the same in the output.
void PrintTo(const CoreSurfaceRecipe& recipe, std::ostream* out)
{
    *out << "CoreSurfaceRecipe(" << toString(recipe.id).toStdString() << ")";
}

} // namespace varnel::vexa_core
