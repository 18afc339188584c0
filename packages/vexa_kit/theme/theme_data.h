#pragma once
// The kit's resolved theme: the one value every view takes its colours, text styles, lengths, radii,
// icon sizes and glass parameters from. Made from a design-core theme by `fromCore`, adjusted per
// window by the application layer, and published to views by the theme scope (see README.md).
//
// Immutable value. Invariant: `reduceTransparency` is false and `surfaceQuality` is full in every
// instance; `fromCore`, `copyWith` and `lerp` can make no other.

#include "vexa_core/color/resolved_color_scheme.h"
#include "vexa_core/component/core_component_theme.h"
#include "vexa_core/motion/core_morph_spring.h"
#include "vexa_core/quality/core_quality_ladder.h"
#include "vexa_core/quality/core_surface_refraction.h"
#include "vexa_core/surface/core_surface_edge_sheen.h"
#include "vexa_core/surface/core_surface_geometry_constraint.h"
#include "vexa_core/surface/core_surface_recipe.h"
#include "vexa_core/surface/core_surface_role.h"
#include "vexa_core/surface/core_surface_token.h"
#include "vexa_core/theme/core_brightness.h"
#include "vexa_core/theme/core_theme_data.h"
#include "vexa_core/typography/core_typography.h"
#include "vexa_kit/theme/icon_theme_properties.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_kit {

// Light or dark as the toolkit sees it (from the surface colour's luminance).
enum class ToolkitBrightness { light, dark };

class ThemeData {
public:
    template <typename T>
    using Opt = std::optional<T>;
    // A copyWith argument for an optional field: unset keeps the field, a set nullopt clears it.
    template <typename T>
    using Reset = std::optional<std::optional<T>>;

    struct Changes {
        Opt<vexa_core::CoreColorScheme> colorScheme = std::nullopt;  // resolved for the theme's own brightness
        Reset<vexa_core::CoreComponentTheme> coreComponentTheme = std::nullopt;
        Reset<vexa_core::CoreSurfaceToken> functionalSurface = std::nullopt;
        Opt<vexa_core::CoreSurfaceGeometryConstraint> geometry = std::nullopt;
        Opt<IconThemeProperties> iconTheme = std::nullopt;
        Reset<vexa_core::CoreNestedSurfaces> nestedSurfaces = std::nullopt;
        Reset<vexa_core::CoreMorphSpring> overlayMorph = std::nullopt;
        Opt<double> radiusScaling = std::nullopt;
        Opt<double> scaling = std::nullopt;
        Reset<double> surfaceBackdropBrightness = std::nullopt;
        Reset<double> surfaceBlur = std::nullopt;
        Opt<bool> surfaceDrawsOwnEdge = std::nullopt;
        Reset<double> surfaceOpacity = std::nullopt;
        Reset<vexa_core::CoreSurfaceRefraction> surfaceRefraction = std::nullopt;
        Reset<double> surfaceSaturation = std::nullopt;
        Reset<vexa_core::CoreSurfaceEdgeSheen> surfaceSheen = std::nullopt;
        Opt<vexa_core::CoreTypography> typography = std::nullopt;
    };

    static ThemeData fromCore(const vexa_core::CoreThemeData& core);
    ThemeData copyWith(const Changes& changes) const;
    static ThemeData lerp(const ThemeData& a, const ThemeData& b, double t);
    static vexa_core::CoreBrightness lerpBrightness(const ThemeData& a, const ThemeData& b, double t);

    const vexa_core::ResolvedColorScheme& colorScheme() const { return colorScheme_; }
    const Opt<vexa_core::CoreComponentTheme>& coreComponentTheme() const { return coreComponentTheme_; }
    const vexa_core::CoreSurfaceGeometryConstraint& geometry() const { return geometry_; }
    const vexa_core::CoreTypography& typography() const { return typography_; }
    double radiusScaling() const { return radiusScaling_; }
    double scaling() const { return scaling_; }
    const IconThemeProperties& iconTheme() const { return iconTheme_; }
    const Opt<double>& surfaceOpacity() const { return surfaceOpacity_; }
    const Opt<double>& surfaceBlur() const { return surfaceBlur_; }
    const Opt<double>& surfaceSaturation() const { return surfaceSaturation_; }
    const Opt<double>& surfaceBackdropBrightness() const { return surfaceBackdropBrightness_; }
    const Opt<vexa_core::CoreSurfaceEdgeSheen>& surfaceSheen() const { return surfaceSheen_; }
    bool surfaceDrawsOwnEdge() const { return surfaceDrawsOwnEdge_; }
    const Opt<vexa_core::CoreMorphSpring>& overlayMorph() const { return overlayMorph_; }
    const Opt<vexa_core::CoreSurfaceRefraction>& surfaceRefraction() const { return surfaceRefraction_; }
    const Opt<vexa_core::CoreSurfaceToken>& functionalSurface() const { return functionalSurface_; }
    const Opt<vexa_core::CoreNestedSurfaces>& nestedSurfaces() const { return nestedSurfaces_; }
    bool reduceTransparency() const { return false; }
    vexa_core::CoreQualityTier surfaceQuality() const { return vexa_core::CoreQualityTier::full; }

    // Light when the surface colour's relative luminance is at least 0.5 (or not a number).
    ToolkitBrightness brightness() const;
    vexa_core::CoreBrightness coreBrightness() const;

    // The material of a surface of `role` at glass nesting `depth`; absent when the theme has none.
    Opt<vexa_core::CoreSurfaceToken> surfaceFor(vexa_core::CoreSurfaceRole role, int depth = 0) const;

    bool operator==(const ThemeData& other) const;
    QString toString() const;

private:
    explicit ThemeData(vexa_core::ResolvedColorScheme colorScheme, vexa_core::CoreTypography typography);
    Opt<vexa_core::CoreSurfaceToken> contentMaterial() const;

    vexa_core::ResolvedColorScheme colorScheme_;
    Opt<vexa_core::CoreComponentTheme> coreComponentTheme_;
    vexa_core::CoreSurfaceGeometryConstraint geometry_;
    vexa_core::CoreTypography typography_;
    double radiusScaling_ = 1;
    double scaling_ = 1;
    IconThemeProperties iconTheme_;
    Opt<double> surfaceOpacity_;
    Opt<double> surfaceBlur_;
    Opt<double> surfaceSaturation_;
    Opt<double> surfaceBackdropBrightness_;
    Opt<vexa_core::CoreSurfaceEdgeSheen> surfaceSheen_;
    bool surfaceDrawsOwnEdge_ = false;
    Opt<vexa_core::CoreMorphSpring> overlayMorph_;
    Opt<vexa_core::CoreSurfaceRefraction> surfaceRefraction_;
    Opt<vexa_core::CoreSurfaceToken> functionalSurface_;
    Opt<vexa_core::CoreNestedSurfaces> nestedSurfaces_;
};

size_t qHash(const ThemeData& theme, size_t seed = 0);
void PrintTo(const ThemeData& theme, std::ostream* out);

} // namespace varnel::vexa_kit
