#pragma once
// The glass a small display surface (badge, key cap) takes from the theme's content material at its
// depth: only a surface whose resting fill is visible has a material. No window's surface style
// gives one today, so these stay empty; the views keep the branch that would draw them.

#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/surface/core_surface_token.h"

#include <QColor>
#include <QVariant>
#include <optional>

namespace varnel::vexa_kit {

struct DisplayGlass {
    std::optional<vexa_core::CoreSurfaceToken> token;
    // The material's opacity for the theme's brightness, present with a token.
    std::optional<double> opacity;
    std::optional<double> blurRadius;
    std::optional<double> saturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;

    // A glass layer is drawn: the material blurs or has a sheen.
    bool drawn() const { return blurRadius.value_or(0) > 0 || sheen.has_value(); }
    QVariant blurValue() const { return blurRadius ? QVariant(*blurRadius) : QVariant(); }
    QVariant sheenValue() const { return sheen ? QVariant::fromValue(*sheen) : QVariant(); }
    // `colour` with its alpha scaled by the material's opacity, when there is one.
    QColor scaled(const QColor& colour) const;
    bool operator==(const DisplayGlass&) const = default;
};

DisplayGlass resolveDisplayGlass(const ThemeData& theme, int depth, const QColor& restingFill);

} // namespace varnel::vexa_kit
