/*
 * Turns a badge's form, size, tone and caller style into the finished values it draws. The default
 * tables and the caller's style merge into one record, from which lengths are scaled and colours
 * resolved against the theme's scheme. The order matters: the glass layer comes from the resting
 * colour, and the three fills and the border then depend on that layer.
 */
#include "vexa_kit/display/badge_style.h"

#include "vexa_kit/convert/core_border_radius_to_toolkit.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"
#include "vexa_kit/convert/core_text_style_to_toolkit.h"
#include "vexa_kit/display/washed_colour.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/layout/gap_style.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/injected_cast.h"

#include "vexa_core/component/contracts/badge/core_badge_tone_style.h"
#include "vexa_core/component/core_style.h"
#include "vexa_core/motion/core_cubic_bezier.h"

namespace varnel::vexa_kit {

ResolvedBadge resolveBadge(const ThemeData& theme, int depth, bool reducedMotion,
                           const std::optional<vexa_core::CoreBadgeStyle>& callerStyle, vexa_core::CoreBadgeForm form,
                           vexa_core::CoreComponentSize size, vexa_core::CoreBadgeTone tone)
{
    using namespace vexa_core;
    using namespace std::chrono_literals;
    const ResolvedColorScheme& scheme = theme.colorScheme();
    const CoreSurfaceGeometryConstraint& geometry = theme.geometry();
    const double s = theme.scaling();
    const CoreBadgeStyle chain = resolveStyleChain(CoreBadgeStyle{}, {std::nullopt, std::nullopt, std::nullopt, callerStyle});
    // Later merges win, so a tone's value replaces the form's, which replaces the size's.
    const CoreBadgeStyle table = CoreBadgeStyle::sizeDefaults(size)
                                         .merge(CoreBadgeStyle::formDefaults(form))
                                         .merge(CoreBadgeToneStyle::of(tone).restingStyleFor(form));
    // Table first, the caller's chain over it, nested styles field by field.
    const CoreBadgeStyle style = table.merge(chain);
    ResolvedBadge r;

    const double height = style.height.value_or(0) * s;
    switch (form) {
    case CoreBadgeForm::dot:
        // Equal bounds fix the dot to a square: a dotSize of 8 at a scaling of 1.5 sets all four
        // to 12.
        r.minWidth = r.maxWidth = r.minHeight = r.maxHeight = style.dotSize.value_or(0) * s;
        break;
    case CoreBadgeForm::count:
        // At least as wide as it is high; the maximum stays infinite, so longer counts can widen
        // it.
        r.minWidth = r.minHeight = height;
        break;
    case CoreBadgeForm::label:
        r.minHeight = height;
        break;
    }
    if (form != CoreBadgeForm::dot && style.padding)
        r.padding = CoreEdgeInsetsToToolkit::toValue(*style.padding, geometry) * s;
    r.borderWidth = resolveStrokeWidth(style.borderWidth.value_or(1), geometry, s);
    const ToolkitBorderRadius radius =
            CoreBorderRadiusToToolkit::toValue(style.borderRadius.value_or(CoreBorderRadius{}), geometry);
    // The braces fill by position, so the corners must stay in the order ToolkitBorderRadius
    // declares.
    r.borderRadius = {radius.topLeft * s, radius.topRight * s, radius.bottomLeft * s, radius.bottomRight * s};
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, 150ms);
    // Control points (0.42, 0) and (0.58, 1), the usual ease-in-out.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});

    const QColor resting =
            CoreColorToToolkit::toValue(scheme.resolve(style.backgroundColor.value_or(CoreColor(0))));
    // Takes the unscaled colour and must precede the fills, which all go through this layer.
    r.glassLayer = resolveDisplayGlass(theme, depth, resting);
    const std::optional<QColor> foreground =
            style.foregroundColor ? std::optional(CoreColorToToolkit::toValue(scheme.resolve(*style.foregroundColor)))
                                  : std::nullopt;
    // Washes the plain resting colour and scales once at the end; starting from restingBackground
    // would apply the layer twice. Without a foreground, hovered and pressed equal resting.
    const auto washed = [&](double factor) {
        return r.glassLayer.scaled(foreground ? washedColour(*foreground, resting, factor) : resting);
    };
    r.restingBackground = r.glassLayer.scaled(resting);
    r.hoveredBackground = washed(0.08);
    r.pressedBackground = washed(0.16);

    const QColor content = foreground.value_or(QColor(Qt::transparent));
    r.dotColor = style.leadingDotColor ? CoreColorToToolkit::toValue(scheme.resolve(*style.leadingDotColor)) : content;
    // Unset leaves borderColor absent, and drawnBorderWidth() then gives 0 although borderWidth
    // may hold a stroke.
    if (style.borderColor) {
        const QColor border = CoreColorToToolkit::toValue(scheme.resolve(*style.borderColor));
        r.borderColor = r.glassLayer.token ? resolveSurfaceStroke(theme, border) : border;
    }
    r.iconColor = style.iconStyle && style.iconStyle->color
                          ? CoreColorToToolkit::toValue(scheme.resolve(*style.iconStyle->color))
                          : content;
    // Asks the caller's chain, not the merged style: a text colour from the tables must not keep
    // the foreground from being passed.
    const bool ownTextColour = chain.textStyle && chain.textStyle->color;
    r.textStyle.style = CoreTextStyleToToolkit::toValue(style.textStyle.value_or(CoreTextStyle{}), theme,
                                                        ownTextColour ? std::nullopt : foreground);
    r.castShadows = resolveInjectedCast(theme);
    r.iconSize = (style.iconStyle ? style.iconStyle->size.value_or(0) : 0) * s;
    r.dotDiameter = style.leadingDotSize.value_or(0) * s;
    r.gap = resolveGap(theme, style.gapStyle).mainAxisExtent;
    return r;
}

} // namespace varnel::vexa_kit
