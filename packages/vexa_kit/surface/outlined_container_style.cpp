/*
 * Resolves what a surface draws from the theme, its role and glass depth, and the caller's style
 * record. Fields the caller sets come first, then the material token of the role where it has a
 * say, then fixed defaults; most lengths are scaled on the way out. The edge stroke and the sheen
 * are separate rules, used by the container resolver and open to other surfaces. The result is a
 * plain value with no tie to the theme, so it must be resolved again when an input changes.
 */
#include "vexa_kit/surface/outlined_container_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_gradient_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/inset_shadow_style.h"
#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/surface/surface_token_colour.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/motion/core_cubic_bezier.h"

#include <algorithm>
#include <cmath>

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_kit {

using vexa_core::CoreColorTokens;

QString ResolvedSurfaceSheen::toString() const
{
    // Prints only the number of bevel layers, so two unequal sheens can give the same text.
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
    // Equal sheens must hash alike, so this has to stay in step with the fields that equality
    // compares. The order of the steps is part of the result.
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
    // An absent bevel adds a fixed 0, so the number of combining steps does not depend on it.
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
    // The token's sheen replaces the theme's as a whole; the two are not merged field by field.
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
    // Only this copy of the rim width is scaled. The bevel stored below keeps its own units: a rim
    // of 1.5 at scaling 2 gives 3 here and stays 1.5 there. The bevel layers above are kept even
    // when no rim is drawn.
    resolved.rimWidth = bevel.drawsRim() ? bevel.rimWidth * theme.scaling() : 0;
    resolved.rimColor = highlight;
    if (bevel.drawsRim())
        resolved.bevel = bevel;
    return resolved;
}

bool ResolvedOutlinedContainer::patternedBorder() const
{
    return borderStyle == vexa_core::CoreOutlinedContainerBorderStyle::dashed
           || borderStyle == vexa_core::CoreOutlinedContainerBorderStyle::dotted;
}

bool ResolvedOutlinedContainer::glass() const
{
    // Looks at the surface's own blur, without the fallback blur for refraction, so this can
    // differ from `drawsBackdropPass`. A blur of 0 is not glass unless there is a sheen.
    return surfaceBlur.value_or(0) > 0 || sheen.has_value();
}

bool ResolvedOutlinedContainer::castsOutside() const
{
    if (shadows.isEmpty())
        return false;
    // A NaN alpha counts as opaque.
    const auto translucent = [](const QColor& color) { return color.alphaF() < 1; };
    // A gradient decides alone and the background colour is then ignored. One translucent stop is
    // enough; a gradient without stops counts as opaque.
    if (backgroundGradient)
        return std::any_of(backgroundGradient->stops.cbegin(), backgroundGradient->stops.cend(),
                           [&](const QGradientStop& stop) { return translucent(stop.second); });
    return translucent(backgroundColor);
}

bool ResolvedOutlinedContainer::drawsBackdropPass() const
{
    // Needs a blur to be set: refraction alone never leads to a pass, and it adds to the blur only
    // where shaders cannot run.
    return surfaceDrawsBackdropPass(surfaceBlur, refraction);
}

ResolvedOutlinedContainer resolveOutlinedContainer(const ThemeData& theme, int depth, bool reducedMotion,
                                                   const std::optional<vexa_core::CoreOutlinedContainerStyle>& callerStyle,
                                                   vexa_core::CoreSurfaceRole role)
{
    using namespace vexa_core;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const double s = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    // The caller's record is the only layer over an empty style, so whatever it leaves out is
    // still unset below, and each use names its own default.
    const CoreOutlinedContainerStyle style = resolveStyleChain(CoreOutlinedContainerStyle{}, {std::nullopt, callerStyle});
    const auto token = theme.surfaceFor(role, depth);
    ResolvedOutlinedContainer r;

    // The caller's opacity wins over the token's, and 0 counts as set. With neither, the fill
    // keeps its own alpha and the gradient is converted with 1.
    std::optional<double> opacity = style.surfaceOpacity;
    if (!opacity && token)
        opacity = CoreSurfaceTokenOpacityIn::opacityIn(*token, theme);
    CoreColor fill = style.backgroundColor.value_or(CoreColor::fromToken(CoreColorTokens::surface));
    // The colour may still be a token, so it is resolved to a concrete one before its alpha is
    // scaled.
    if (opacity)
        fill = scheme.resolve(fill).scaleAlpha(*opacity);
    r.backgroundColor = CoreColorToToolkit::toValue(scheme.resolve(fill));
    if (style.backgroundGradient)
        r.backgroundGradient = CoreGradientToToolkit::toValue(*style.backgroundGradient, scheme, opacity.value_or(1));

    const QColor border = CoreColorToToolkit::toValue(
            scheme.resolve(style.borderColor.value_or(CoreColor::fromToken(CoreColorTokens::outlineVariant))));
    r.borderColor = resolveSurfaceStroke(theme, border, role);
    // Tests the colour before the own-edge rule is applied. A border hidden because the material
    // draws its edge therefore keeps its width, while one the caller made fully transparent gets
    // width 0.
    const bool noBorder = style.borderStyle == CoreOutlinedContainerBorderStyle::none || border.alpha() == 0;
    r.borderWidth = noBorder ? 0 : resolveStrokeWidth(style.borderWidth.value_or(1), geometry, s);
    r.dashLength = style.dashLength.value_or(3) * s;
    r.dashGap = style.dashGap.value_or(2) * s;
    // Follows the final width, so it must come after it: a width of 0 also clears the style, and
    // neither the solid nor the patterned border is drawn.
    r.borderStyle = r.borderWidth == 0 ? CoreOutlinedContainerBorderStyle::none
                                       : style.borderStyle.value_or(CoreOutlinedContainerBorderStyle::solid);

    const ToolkitBorderRadius radius = CoreBorderRadiusToToolkit::toValue(
            style.borderRadius.value_or(CoreBorderRadius{16, 16, 16, 16}), geometry);
    // The geometry adjusts the unscaled corners first and scaling comes last; a corner that leaves
    // it as 16 becomes 32 at scaling 2.
    r.borderRadius = {radius.topLeft * s, radius.topRight * s, radius.bottomLeft * s, radius.bottomRight * s};
    if (style.padding) {
        r.padding = CoreEdgeInsetsToToolkit::toGeometry(*style.padding, geometry);
        r.padding.margins *= s;
    }
    r.clipBehavior = style.clipBehavior.value_or(CoreClipBehavior::antiAlias);
    // The cast to milliseconds cuts off the rest: 1500 microseconds become 1 ms, and 999 become 0,
    // which is no duration at all.
    r.duration = MotionRules::resolveMotionDuration(
            reducedMotion, std::chrono::duration_cast<std::chrono::milliseconds>(
                                   style.animationDuration.value_or(std::chrono::microseconds(0))));

    const QColor shadowColour = CoreColorToToolkit::toValue(
            scheme.resolve(style.shadowColor.value_or(CoreColor::fromToken(CoreColorTokens::shadow))));
    const std::optional<CoreShadowLayers> layers = style.shadowLayers();
    // Only an explicit false switches to the light-brightness geometry; an unset flag counts as
    // adaptive.
    const CoreSurfaceGeometryConstraint shadowGeometry = style.adaptiveShadows == false
                                                                 ? geometry.atBrightness(CoreBrightness::light)
                                                                 : geometry;
    // Layers from the caller, even an empty list, replace the theme's injected cast; the cast is
    // used only when none are given.
    const CoreShadowLayers applied = layers ? shadowGeometry.shadow(*layers) : geometry.strengthen(geometry.injectedCast);
    const CoreSurfaceGeometryConstraint identity;
    // One list feeds both kinds: the inset flag picks the target, and the order within each kind
    // is kept.
    for (const CoreShadowLayer& layer : applied)
        (layer.inset ? r.insetShadows : r.shadows) << CoreShadowLayersToToolkit::toValue(layer, shadowColour);
    // The rim goes after the caller's inset layers and is worked out from those layers alone, not
    // from the injected cast.
    r.insetShadows << resolveSurfaceRim(theme, layers.value_or(CoreShadowLayers{}));

    // A caller's blur of 0 counts as set and so switches off the token's blur. Saturation and
    // brightness below come from the token alone and stay unset without one.
    r.surfaceBlur = style.blurRadius ? style.blurRadius : (token ? token->blurRadius : std::nullopt);
    if (token) {
        r.surfaceSaturation = token->saturation;
        r.backdropBrightness = token->backdropBrightnessIn(theme.coreBrightness());
    }
    r.sheen = resolveSurfaceSheen(theme, role);
    r.refraction = theme.surfaceRefraction();
    r.width = style.width;
    r.height = style.height;
    // The caller can set the duration but not the curve, which is fixed with control points (0.42,
    // 0) and (0.58, 1): a slow start and a slow end.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    return r;
}

} // namespace varnel::vexa_kit
