#pragma once
// The toolkit-free description of a theme: colour scheme, brightness, typography, surface geometry and
// a few global factors. Its JSON form is the theme message the live preview sends to the previewed
// page, so the keys, their order and their value forms are an external format.
//
// Immutable value.

#include "base/json.h"
#include "vexa_core/color/core_color_scheme.h"
#include "vexa_core/surface/core_surface_geometry_constraint.h"
#include "vexa_core/surface/core_surface_token.h"
#include "vexa_core/theme/core_brightness.h"
#include "vexa_core/theme/design_system.h"
#include "vexa_core/typography/core_typography.h"

#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

class CoreThemeData {
public:
    CoreThemeData(CoreColorScheme colorScheme, CoreBrightness brightness, DesignSystem designSystem,
                  CoreTypography typography, std::optional<CoreSurfaceToken> defaultSurface,
                  CoreSurfaceGeometryConstraint surfaceGeometry, double textScaling, double sizeScaling,
                  double radiusScaling, bool tapSoundEnabled);

    // Possibly with empty slots; the kit completes it for the brightness.
    const CoreColorScheme& colorScheme() const { return colorScheme_; }
    // Which default scheme fills the empty slots.
    CoreBrightness brightness() const { return brightness_; }
    DesignSystem designSystem() const { return designSystem_; }
    const CoreTypography& typography() const { return typography_; }
    // No theme of the system sets one.
    const std::optional<CoreSurfaceToken>& defaultSurface() const { return defaultSurface_; }
    const CoreSurfaceGeometryConstraint& surfaceGeometry() const { return surfaceGeometry_; }
    // Factor on text and icon sizes.
    double textScaling() const { return textScaling_; }
    double sizeScaling() const { return sizeScaling_; }
    // Factor on corner radii.
    double radiusScaling() const { return radiusScaling_; }
    // Leaves the system only through the theme JSON.
    bool tapSoundEnabled() const { return tapSoundEnabled_; }

    struct Changes {
        std::optional<CoreBrightness> brightness = std::nullopt;
        std::optional<CoreColorScheme> colorScheme = std::nullopt;
        std::optional<double> textScaling = std::nullopt;
        std::optional<double> radiusScaling = std::nullopt;
    };
    CoreThemeData copyWith(const Changes& changes) const;

    // {"brightness", "designSystem", "defaultSurface", "textScaling", "sizeScaling", "radiusScaling",
    // "tapSoundEnabled", "colors"} in this order; reals keep their decimal point. Raises StateError when
    // a set scheme slot still holds an unresolved token colour.
    varnel::Json toJson() const;

    bool operator==(const CoreThemeData& other) const;

private:
    CoreColorScheme colorScheme_;
    CoreBrightness brightness_;
    DesignSystem designSystem_;
    CoreTypography typography_;
    std::optional<CoreSurfaceToken> defaultSurface_;
    CoreSurfaceGeometryConstraint surfaceGeometry_;
    double textScaling_;
    double sizeScaling_;
    double radiusScaling_;
    bool tapSoundEnabled_;
};

size_t qHash(const CoreThemeData& theme, size_t seed = 0);
void PrintTo(const CoreThemeData& theme, std::ostream* out);

} // namespace varnel::vexa_core
