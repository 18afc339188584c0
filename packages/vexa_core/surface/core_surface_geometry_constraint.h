#pragma once
// How a surface style bends geometry: corner radii are moved onto a fixed ladder of steps between a
// minimum and a maximum, symbolic stroke widths become real ones, and shadows are rescaled, shifted,
// mirrored and strengthened for dark mode. It also carries the style's extra rim and cast layers.
// Every component resolver passes its radii, insets, stroke widths and shadows through it.
//
// Immutable value; the default constraint bends nothing.

#include "vexa_core/component/contracts/layout/core_offset.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/size/core_density.h"
#include "vexa_core/spacing/core_edge_insets.h"
#include "vexa_core/theme/core_brightness.h"

#include <QString>
#include <array>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct CoreSurfaceGeometryConstraint {
    // The radius the smallest step maps to.
    std::optional<double> radiusMin = std::nullopt;
    // The radius the largest step maps to; 0 squares every corner.
    std::optional<double> radiusMax = std::nullopt;
    std::optional<double> minStrokeWidth = std::nullopt;
    double shadowBlurScale = 1;
    // Every outer shadow gets a twin with negated offsets.
    bool mirrorShadows = false;
    CoreShadowLayers surfaceRim;
    std::optional<CoreOffset> shadowOffset = std::nullopt;
    // Replaces every shadow's opacity.
    std::optional<double> shadowOpacity = std::nullopt;
    CoreShadowLayers injectedCast;
    // Carried as data; nothing reads it.
    std::optional<double> auxiliaryLength = std::nullopt;
    CoreDensity density = CoreDensity::standard;
    // The mode shadows are adapted to: dark mode strengthens them.
    CoreBrightness brightness = CoreBrightness::light;
    // What the symbolic stroke widths 0.5 and 1.5 stand for.
    double hairline = 0.5;
    double activeBoundary = 1.5;

    // The 17 radius steps, smallest first.
    static const std::array<double, 17>& radiusSteps();

    // Bends nothing at all: no radius or shadow change, light mode, the standard stroke widths.
    bool isIdentity() const;
    // Hairline and active boundary for the display: 0.5 and 1.5 from a pixel ratio of 2 (or NaN), else
    // 1 and 1, so thin strokes stay visible on coarse screens.
    CoreSurfaceGeometryConstraint atDevicePixelRatio(double ratio) const;
    CoreSurfaceGeometryConstraint atBrightness(CoreBrightness brightness) const;

    struct Changes {
        std::optional<double> activeBoundary = std::nullopt;
        std::optional<CoreBrightness> brightness = std::nullopt;
        std::optional<double> hairline = std::nullopt;
    };
    CoreSurfaceGeometryConstraint copyWith(const Changes& changes) const;

    CoreBorderRadius borderRadius(const CoreBorderRadius& radius) const;
    // One corner radius through the style's step ladder; 9999 and more stays a pill.
    double radius(double r) const;
    CoreEdgeInsets insets(const CoreEdgeInsets& insets) const;
    // Blur scaled, offset shifted, opacity replaced and strengthened in dark mode, outer layers mirrored.
    CoreShadowLayers shadow(const CoreShadowLayers& layers) const;
    // Opacities strengthened in dark mode only.
    CoreShadowLayers strengthen(const CoreShadowLayers& layers) const;

    bool operator==(const CoreSurfaceGeometryConstraint&) const = default;

private:
    // Only the stroke widths and the brightness differ from the default.
    bool bendsNothingButAlpha() const;
};

size_t qHash(const CoreSurfaceGeometryConstraint& constraint, size_t seed = 0);
void PrintTo(const CoreSurfaceGeometryConstraint& constraint, std::ostream* out);

} // namespace varnel::vexa_core
