/*
 * Turns a theme, a surface depth and an optional caller style into the finished values a popup
 * panel is drawn with. resolvePopup does the work in steps: lengths, then colours and shadows,
 * then the backdrop effects, which depend on the final fill. PopupStyle runs it for its parent
 * item, adding depth, reduced motion and layout direction. It also keeps a fade progress that
 * changes only the shadows it hands out, not the resolved value.
 */
#include "vexa_kit/popup/popup_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/fade_shadows.h"
#include "vexa_kit/surface/inset_shadow_style.h"
#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QGuiApplication>
#include <QQuickItem>

namespace varnel::vexa_kit {

ResolvedOutlinedContainer ResolvedPopup::decoration() const
{
    ResolvedOutlinedContainer box;
    box.backgroundColor = backgroundColor;
    box.borderColor = borderColor;
    box.borderWidth = borderWidth;
    // A width of 0 turns the border style off as well.
    box.borderStyle = borderWidth > 0 ? vexa_core::CoreOutlinedContainerBorderStyle::solid
                                      : vexa_core::CoreOutlinedContainerBorderStyle::none;
    box.borderRadius = borderRadius;
    return box;
}

bool ResolvedPopup::drawsBackdropPass() const
{
    return surfaceDrawsBackdropPass(surfaceBlur, refraction);
}

ResolvedPopup resolvePopup(const ThemeData& theme, int depth, bool reducedMotion, bool rightToLeft,
                           const std::optional<vexa_core::CorePopupStyle>& callerStyle)
{
    using namespace vexa_core;
    const double s = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const CorePopupStyle style = resolveStyleChain(CorePopupStyle{}, {std::nullopt, callerStyle});
    // May be empty; the fill then keeps its own alpha, and blur, saturation and glass stay off.
    const auto token = theme.surfaceFor(CoreSurfaceRole::functional, depth);
    const auto colour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(theme.colorScheme().resolve(c)); };
    ResolvedPopup r;

    const ToolkitInsetsGeometry padding = CoreEdgeInsetsToToolkit::toGeometry(
            style.padding.value_or(CoreEdgeInsets{16, 16, 16, 16}), geometry);
    r.padding = padding.margins;
    // Directional insets come as start and end in the left and right places, so right-to-left
    // swaps them: left 8, right 16 becomes left 16, right 8. Insets given as plain sides stay put.
    if (padding.directional && rightToLeft)
        r.padding = QMarginsF(r.padding.right(), r.padding.top(), r.padding.left(), r.padding.bottom());
    r.padding *= s;
    // The corner radius is the one length a popup does not scale.
    r.borderRadius = CoreBorderRadiusToToolkit::toValue(style.borderRadius.value_or(CoreBorderRadius{12, 12, 12, 12}),
                                                        geometry);
    r.borderWidth = resolveStrokeWidth(style.borderWidth.value_or(1), geometry, s);

    // The fill is resolved to a concrete colour before its alpha is scaled by the token's opacity;
    // a caller's own background colour is thinned in the same way.
    CoreColor fill = style.backgroundColor.value_or(CoreColor::fromToken(CoreColorTokens::surfaceBright));
    if (token)
        fill = theme.colorScheme().resolve(fill).scaleAlpha(CoreSurfaceTokenOpacityIn::opacityIn(*token, theme));
    r.backgroundColor = colour(fill);
    r.borderColor = resolveSurfaceStroke(
            theme, colour(style.borderColor.value_or(CoreColor::fromToken(CoreColorTokens::outlineVariant))),
            CoreSurfaceRole::functional);

    const CoreShadowLayers layers = style.boxShadow.value_or(CoreShadowLayers{CoreShadowLayer{
            .blurRadius = 40, .inset = false, .offsetX = 0, .offsetY = 16, .opacity = 0.125, .spreadRadius = 0}});
    const QColor shadowColour = colour(style.shadowColor.value_or(CoreColor::fromToken(CoreColorTokens::shadow)));
    r.shadows = CoreShadowLayersToToolkit::toValue(layers, shadowColour, geometry);
    // The rim is derived from the same layers as the shadows, so a caller's boxShadow affects
    // both.
    r.rimShadows = resolveSurfaceRim(theme, layers);

    r.minWidth = style.minWidth.value_or(128) * s;
    // Infinity times the scaling is still infinity, so an unset maximum leaves the width
    // unbounded.
    r.maxWidth = style.maxWidth.value_or(std::numeric_limits<double>::infinity()) * s;
    r.gap = style.spacing.value_or(0) * s;
    r.foregroundColor = colour(CoreColor::fromToken(CoreColorTokens::onSurface));
    r.showDuration = MotionRules::resolveMotionDuration(reducedMotion, std::chrono::milliseconds(150));
    r.dismissDuration = MotionRules::resolveMotionDuration(reducedMotion, std::chrono::milliseconds(100));

    // A panel with nothing to show behind it has no backdrop to work on.
    if (r.backgroundColor.alpha() > 0) {
        // Tested on the final fill: a caller's transparent background leaves blur, sheen and
        // refraction at their defaults even when a token exists.
        if (token) {
            r.surfaceBlur = token->blurRadius;
            r.surfaceSaturation = token->saturation;
            r.backdropBrightness = token->backdropBrightnessIn(theme.coreBrightness());
        }
        r.sheen = resolveSurfaceSheen(theme, CoreSurfaceRole::functional);
        r.refraction = theme.surfaceRefraction();
    }
    // Set outside the alpha test, so a glass panel with a transparent fill still counts as glass
    // and its shadows still fade.
    r.isGlass = token && token->type == SurfaceType::glass;
    return r;
}

PopupStyle::PopupStyle(QObject* parent) : ResolvedStyleOf(parent)
{
    // castShadows is computed from the resolved value, so a new value must announce new shadows as
    // well.
    connect(this, &ResolvedStyle::valueChanged, this, &PopupStyle::castShadowsChanged);
}

void PopupStyle::setFadeProgress(double progress)
{
    // An unchanged progress sends no signal, which spares listeners a needless update.
    if (progress == fadeProgress_)
        return;
    fadeProgress_ = progress;
    emit castShadowsChanged();
}

BoxShadowList PopupStyle::castShadows() const
{
    // A glass panel's shadows fade with it; an opaque one's sit in its own decoration.
    return {value().isGlass ? fadeShadows(value().shadows, fadeProgress_) : value().shadows};
}

ResolvedPopup PopupStyle::resolve(const ThemeData& theme) const
{
    // The parent is the item whose depth and motion setting are read; a parent that is not a
    // QQuickItem gives null here.
    auto* item = qobject_cast<QQuickItem*>(parent());
    return resolvePopup(theme, SurfaceDepth::of(item), MotionRules::resolveReducedMotion(item),
                        QGuiApplication::layoutDirection() == Qt::RightToLeft, style_);
}

} // namespace varnel::vexa_kit
