#include "vexa_kit/surface/outlined_container_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/surface/surface_token_colour.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_kit {

using vexa_core::CoreColorTokens;

QString ResolvedSurfaceSheen::toString() const
{
    return QStringLiteral("ResolvedSurfaceSheen(width: %1, lightColor: %2, darkColor: %3, fade: %4, bevelLayers: %5, "
                          "rimWidth: %6, rimColor: %7, bevel: %8)")
            .arg(width)
            .arg(lightColor.name(QColor::HexArgb), darkColor.name(QColor::HexArgb))
            .arg(fade)
            .arg(bevelLayers.size())
            .arg(rimWidth)
            .arg(rimColor.name(QColor::HexArgb), bevel ? bevel->toString() : QStringLiteral("null"));
}

size_t qHash(const ResolvedSurfaceSheen& sheen, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, sheen.width);
    seed = combine(seed, sheen.lightColor.rgba64());
    seed = combine(seed, sheen.darkColor.rgba64());
    seed = combine(seed, sheen.fade);
    for (const ToolkitBoxShadow& layer : sheen.bevelLayers) {
        seed = combine(seed, layer.color.rgba64());
        seed = combine(seed, layer.offset.x());
        seed = combine(seed, layer.offset.y());
        seed = combine(seed, layer.spreadRadius);
        seed = combine(seed, layer.blurRadius);
        seed = combine(seed, layer.inset);
    }
    seed = combine(seed, sheen.rimWidth);
    seed = combine(seed, sheen.rimColor.rgba64());
    seed = combine(seed, sheen.bevel ? qHash(*sheen.bevel) : size_t(0));
    return seed;
}

void PrintTo(const ResolvedSurfaceSheen& sheen, std::ostream* out)
{
    *out << sheen.toString().toStdString();
}

QColor resolveSurfaceStroke(const ThemeData& theme, const QColor& color, vexa_core::CoreSurfaceRole role)
{
    const auto token = theme.surfaceFor(role);
    // A token's flag left false counts as unset: the theme's own flag decides then.
    const bool ownEdge = (token && token->drawsOwnEdge) || theme.surfaceDrawsOwnEdge();
    return ownEdge ? QColor(Qt::transparent) : color;
}

std::optional<ResolvedSurfaceSheen> resolveSurfaceSheen(const ThemeData& theme, vexa_core::CoreSurfaceRole role)
{
    const auto token = theme.surfaceFor(role);
    const auto& sheen = token && token->sheen ? token->sheen : theme.surfaceSheen();
    if (!sheen)
        return std::nullopt;
    const vexa_core::CoreSurfaceEdgeBevel& bevel = sheen->bevel;
    const QColor highlight = surfaceTokenColour(theme, CoreColorTokens::surfaceHighlight);
    ResolvedSurfaceSheen resolved;
    resolved.width = 1 * theme.scaling();
    resolved.lightColor = surfaceTokenColour(theme, CoreColorTokens::outline, 0.16);
    resolved.darkColor = surfaceTokenColour(theme, CoreColorTokens::outline, 0.25);
    resolved.fade = sheen->effectiveFade();
    for (const auto& layer : bevel.toLayers())
        resolved.bevelLayers << CoreShadowLayersToToolkit::toValue(layer, highlight);
    resolved.rimWidth = bevel.drawsRim() ? bevel.rimWidth * theme.scaling() : 0;
    resolved.rimColor = highlight;
    if (bevel.drawsRim())
        resolved.bevel = bevel;
    return resolved;
}

} // namespace varnel::vexa_kit
