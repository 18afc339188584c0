#pragma once
// The style of the kit's surface primitive: a box with a flat or gradient fill, a border, shadow
// layers, padding, an optional fixed size, an animation time and a clip. Most display components
// draw on one and build this record from their own resolved values.
//
// The fill has one rule of its own: a record whose `clearBackgroundGradient` is set removes the
// gradient of whatever it is merged onto, so a caller can turn a gradient surface flat
// (`withSolidFill`); a later record that brings a gradient of its own wins again.

#include "vexa_core/color/core_color.h"
#include "vexa_core/component/contracts/gradient/core_gradient.h"
#include "vexa_core/component/contracts/layout/core_clip_behavior.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_border_style.h"
#include "vexa_core/component/contracts/outlined_container/core_outlined_container_elevation.h"
#include "vexa_core/component/core_shadow_layer.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/shape/core_border_radius.h"
#include "vexa_core/spacing/core_edge_insets.h"

#include <chrono>

namespace varnel::vexa_core {

#define VARNEL_CORE_OUTLINED_CONTAINER_STYLE_FIELDS(X)                                                   \
    X(backgroundColor, CoreColor, replace)                                                               \
    X(backgroundGradient, CoreGradient, replace)                                                         \
    X(clearBackgroundGradient, bool, required)                                                           \
    X(borderColor, CoreColor, replace)                                                                   \
    X(borderRadius, CoreBorderRadius, replace)                                                           \
    X(borderWidth, double, replace)                                                                      \
    X(borderStyle, CoreOutlinedContainerBorderStyle, replace)                                            \
    X(dashLength, double, replace)                                                                       \
    X(dashGap, double, replace)                                                                          \
    X(elevation, CoreOutlinedContainerElevation, replace)                                                \
    X(boxShadow, CoreShadowLayers, replace)                                                              \
    X(shadowColor, CoreColor, replace)                                                                   \
    X(adaptiveShadows, bool, replace)                                                                    \
    X(padding, CoreEdgeInsets, replace)                                                                  \
    X(surfaceOpacity, double, replace)                                                                   \
    X(blurRadius, double, replace)                                                                       \
    X(width, double, replace)                                                                            \
    X(height, double, replace)                                                                           \
    X(animationDuration, std::chrono::microseconds, replace)                                             \
    X(clipBehavior, CoreClipBehavior, replace)

struct CoreOutlinedContainerStyle {
    VARNEL_STYLE_RECORD_WITHOUT_COPY(CoreOutlinedContainerStyle, VARNEL_CORE_OUTLINED_CONTAINER_STYLE_FIELDS)

    struct Changes {
        std::optional<CoreColor> backgroundColor = std::nullopt;
        // True also drops the copy's gradient; absent keeps the receiver's flag.
        std::optional<bool> clearBackgroundGradient = std::nullopt;
        std::optional<CoreColor> borderColor = std::nullopt;
        std::optional<double> surfaceOpacity = std::nullopt;
        std::optional<double> width = std::nullopt;
        std::optional<double> height = std::nullopt;
    };
    // Given fields replace; nothing can be cleared except the gradient, through the flag.
    CoreOutlinedContainerStyle copyWith(const Changes& changes) const;

    // A flat fill of `color` with no gradient, which also clears the gradient of any record it is
    // later merged onto.
    CoreOutlinedContainerStyle withSolidFill(const CoreColor& color) const;

    // The layers to draw: the explicit list when present (an empty one draws nothing), else the
    // elevation's preset; none when neither gives a layer, leaving the surface geometry's default.
    std::optional<CoreShadowLayers> shadowLayers() const;
};

} // namespace varnel::vexa_core
