/*
 * Resolves theme, caller style, visibility and motion preference into one record holding both the
 * resting and the hovered look of the thumb, then blends the two for a given progress.
 * ScrollbarStyle keeps the inputs and calls the resolver from its resolve() override; the blend
 * reads nothing but the resolved record, so it needs no theme. Lengths are multiplied by the
 * theme's scaling during resolution and must not be scaled again afterwards.
 */
#include "vexa_kit/scroll/scrollbar_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/surface_lerp.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/contracts/scrollbar/scrollbar_thumb_geometry.h"
#include "vexa_core/motion/core_cubic_bezier.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

namespace {

// Halves the length for thin and zeroes it for hidden; auto and always share the full value. The
// resting 6 and active 8 both pass through here, so thin gives 3 and 4 before scaling.
double scrollbarThicknessFor(vexa_core::CoreScrollbarVisibility visibility, double v)
{
    switch (visibility) {
    case vexa_core::CoreScrollbarVisibility::thin: return v * 0.5;
    case vexa_core::CoreScrollbarVisibility::hidden: return 0;
    default: return v;
    }
}

} // namespace

ResolvedScrollbar resolveScrollbar(const ThemeData& theme, const std::optional<vexa_core::CoreScrollbarStyle>& style,
                                   vexa_core::CoreScrollbarVisibility visibility, bool reducedMotion)
{
    using vexa_core::CoreColor;
    using vexa_core::CoreColorTokens;
    const double s = theme.scaling();
    const auto colour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(theme.colorScheme().resolve(c)); };
    ResolvedScrollbar r;
    // Only the resting colour can come from the caller; the active one is taken from the theme's
    // onSurface token.
    r.thumbColor = colour(style && style->thumbColor ? *style->thumbColor
                                                     : CoreColor::fromToken(CoreColorTokens::onSurface, 0.5));
    r.activeThumbColor = colour(CoreColor::fromToken(CoreColorTokens::onSurface, 0.7));
    // A radius far above half the thickness gives fully rounded ends.
    r.radius = theme.geometry().radius(9999);
    r.thickness = scrollbarThicknessFor(visibility, 6) * s;
    r.inset = 2 * s;
    const vexa_core::CoreScrollbarThumbGeometry thumb{r.thickness, scrollbarThicknessFor(visibility, 8) * s, r.inset};
    r.activeThickness = thumb.activeThickness();
    r.activeInset = thumb.activeInset();
    r.hoverDuration = MotionRules::resolveMotionDuration(reducedMotion, std::chrono::milliseconds(200));
    // The fields are ordered x1, x2, y1, y2, so the control points are (0.42, 0) and (0.58, 1), a
    // symmetric ease in and out.
    r.hoverCurve = CoreCubicBezierToToolkit::toValue(vexa_core::CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    r.minThumbLength = 48 * s;
    r.trackColor = QColor(Qt::transparent);
    r.drawsThumb = visibility != vexa_core::CoreScrollbarVisibility::hidden;
    r.alwaysShown = visibility == vexa_core::CoreScrollbarVisibility::always;
    return r;
}

ScrollbarThumb scrollbarThumbAt(const ResolvedScrollbar& r, double t)
{
    // Linear in t: a thickness of 6 resting and 8 active gives 7 at t = 0.5.
    return {lerpSurfaceColour(r.thumbColor, r.activeThumbColor, t), r.thickness + (r.activeThickness - r.thickness) * t,
            r.inset + (r.activeInset - r.inset) * t};
}

void ScrollbarStyle::setVisibility(Visibility visibility)
{
    if (visibility == visibility_)
        return;
    update(visibility_, visibility);
    emit visibilityChanged();
}

ResolvedScrollbar ScrollbarStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    // The cast goes by numeric value, so the Visibility enum must keep the order of the core one.
    return resolveScrollbar(theme, style_, vexa_core::CoreScrollbarVisibility(visibility_),
                            MotionRules::resolveReducedMotion(item));
}

} // namespace varnel::vexa_kit
