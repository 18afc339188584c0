/*
 * Builds the values a split divider is drawn with from the theme's colour scheme, geometry and
 * scaling. ResizableStyle finds out whether motion is reduced from its parent item, then hands
 * that to resolveResizable, which keeps no state between calls. The flag feeds both the focus
 * outline and the duration.
 */
#include "vexa_kit/resizable/resizable_look.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_cubic_bezier_to_toolkit.h"
#include "vexa_kit/interaction/focus_outline_style.h"
#include "vexa_kit/interaction/stroke_width.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

ResolvedResizable resolveResizable(const ThemeData& theme, bool reducedMotion)
{
    using namespace vexa_core;
    using namespace std::chrono_literals;
    const auto role = [&](const CoreColorToken& token) {
        return CoreColorToToolkit::toValue(theme.colorScheme().resolve(CoreColor::fromToken(token)));
    };
    ResolvedResizable r;
    // Widths 1 and 2 are not the geometry's stand-in widths, so the stroke rule only scales and floors them.
    r.thickness = resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    r.activeThickness = resolveStrokeWidth(2, theme.geometry(), theme.scaling());
    r.color = role(CoreColorTokens::outlineVariant);
    r.hoverColor = role(CoreColorTokens::outline);
    r.activeColor = role(CoreColorTokens::primary);
    r.focusOutline = FocusOutlineStyle::lookOf(resolveFocusOutline(theme, reducedMotion, std::nullopt), FocusOutlineStyle::Shape::Rectangle);
    // A scaling of 1.5 gives a grab size of 12, independent of the line's thickness.
    r.hitSize = 8 * theme.scaling();
    r.duration = MotionRules::resolveMotionDuration(reducedMotion, 150ms);
    // Control points (0.42, 0) and (0.58, 1) make a symmetric ease-in-out; designated initializers
    // must follow the struct's field order, x values first.
    r.curve = CoreCubicBezierToToolkit::toValue(CoreCubicBezier{.x1 = 0.42, .x2 = 0.58, .y1 = 0, .y2 = 1});
    return r;
}

ResolvedResizable ResizableStyle::resolve(const ThemeData& theme) const
{
    return resolveResizable(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())));
}

} // namespace varnel::vexa_kit
