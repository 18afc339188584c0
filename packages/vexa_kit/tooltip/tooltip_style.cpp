/*
 * Turns a theme and a glass depth into the values a tooltip bubble draws, and keeps them for QML.
 * resolveTooltip combines the colour scheme, fixed sizes and the functional surface token;
 * TooltipStyle::resolveWith stores the result and reports a change only when it differs from the
 * last one. Holding the style blocks that step, and releasing it asks for a fresh resolve.
 */
#include "vexa_kit/tooltip/tooltip_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_surface_token_opacity_in.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

QColor ResolvedTooltip::color() const
{
    QColor fill = background;
    // The clamp keeps the alpha in setAlphaF's range: an opacity of 1.2 gives 1. Without an
    // opacity the background keeps its own alpha.
    if (opacity)
        fill.setAlphaF(float(std::clamp(*opacity, 0.0, 1.0)));
    return fill;
}

bool ResolvedTooltip::glass() const
{
    return blurRadius.value_or(0) > 0 || sheen.has_value();
}

bool ResolvedTooltip::drawsBackdropPass() const
{
    return glass() && surfaceDrawsBackdropPass(blurRadius, refraction);
}

ResolvedTooltip resolveTooltip(const ThemeData& theme, int depth)
{
    using namespace vexa_core;
    const double s = theme.scaling();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const auto token = theme.surfaceFor(CoreSurfaceRole::functional, depth);
    ResolvedTooltip r;
    r.background = CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(CoreColorTokens::onSurface)));
    const ToolkitBorderRadius radius = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{8, 8, 8, 8}, geometry);
    // The geometry constraint sees the unscaled sizes and scaling comes after it: a corner it
    // leaves at 8 becomes 12 at a scaling of 1.5.
    r.borderRadius = {radius.topLeft * s, radius.topRight * s, radius.bottomLeft * s, radius.bottomRight * s};
    r.padding = CoreEdgeInsetsToToolkit::toValue(CoreEdgeInsets{10, 6, 10, 6}, geometry) * s;
    r.gap = 8 * s;
    // Without a token these four stay empty, but sheen and refraction are still read below.
    if (token) {
        r.blurRadius = token->blurRadius;
        r.saturation = token->saturation;
        r.backdropBrightness = token->backdropBrightnessIn(theme.coreBrightness());
        r.opacity = CoreSurfaceTokenOpacityIn::opacityIn(*token, theme);
    }
    r.sheen = resolveSurfaceSheen(theme, CoreSurfaceRole::functional);
    r.refraction = theme.surfaceRefraction();
    const CoreTextStyle text{.role = CoreTextStyleToken::labelSmall, .color = CoreColor::fromToken(CoreColorTokens::surface)};
    r.textStyle = {CoreTextStyleToToolkit::toValue(text, theme)};
    return r;
}

TooltipStyle::TooltipStyle(QObject* parent) : ResolvedStyle(parent) {}

void TooltipStyle::setHeld(bool held)
{
    if (held == held_)
        return;
    held_ = held;
    emit heldChanged();
    // held_ must already be false here, or resolveWith would return early and keep the old look.
    if (!held_)
        reresolve();
}

bool TooltipStyle::resolveWith(const ThemeData* theme)
{
    // A bubble whose tooltip went away loses the theme it read through it; it fades on the last look.
    if (held_ || (!theme && settled()))
        return false;
    ResolvedTooltip next = theme ? resolveTooltip(*theme, SurfaceDepth::of(qobject_cast<QQuickItem*>(parent())))
                                 : ResolvedTooltip{};
    if (next == value_)
        return false;
    value_ = std::move(next);
    return true;
}

} // namespace varnel::vexa_kit
