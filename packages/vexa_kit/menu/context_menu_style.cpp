/*
 * Turns the theme into the values a context menu opens with and the look of its lifted target.
 * resolveContextMenu() computes what does not depend on the lift amount; resolveContextMenuLift()
 * adds the values that do, and takes just the corner radius from the first result.
 */
#include "vexa_kit/menu/context_menu_style.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/convert/core_shadow_layers_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/context_menu/context_menu_lift.h"

namespace varnel::vexa_kit {

using namespace vexa_core;

ResolvedContextMenu resolveContextMenu(const ThemeData& theme, bool reducedMotion)
{
    // The menu style, lift scale and lift dim are not assigned here and keep their member
    // defaults.
    ResolvedContextMenu r;
    r.popup = resolvePopup(theme, 0, reducedMotion, false, std::nullopt);
    r.liftDuration = MotionRules::resolveMotionDuration(reducedMotion, std::chrono::milliseconds(300));
    r.liftShadow = CoreShadowLayer{.blurRadius = 40, .inset = false, .offsetX = 0, .offsetY = 16, .opacity = 0.125, .spreadRadius = 0};
    ToolkitBorderRadius radius = CoreBorderRadiusToToolkit::toValue(CoreBorderRadius{16, 16, 16, 16}, theme.geometry());
    const double s = theme.scaling();
    // With a scaling of 1.5, a converted radius of 16 becomes 24.
    radius.topLeft *= s;
    radius.topRight *= s;
    radius.bottomLeft *= s;
    radius.bottomRight *= s;
    r.liftCornerRadius = radius;
    return r;
}

ResolvedContextMenuLift resolveContextMenuLift(const ThemeData& theme, const ResolvedContextMenu& resolved, double lift)
{
    const auto colour = [&](const CoreColor& c) { return CoreColorToToolkit::toValue(theme.colorScheme().resolve(c)); };
    ResolvedContextMenuLift r;
    r.scale = CoreContextMenuLift::scale(lift);
    r.dimColor = colour(CoreColor::fromToken(CoreColorTokens::scrim));
    // The dim multiplies the alpha the colour already has: alpha 0.5 with a dim of 0.2 gives 0.1.
    r.dimColor.setAlphaF(float(r.dimColor.alphaF() * CoreContextMenuLift::dim(lift)));
    r.shadows = CoreShadowLayersToToolkit::toValue(CoreContextMenuLift::cast(lift),
                                                   colour(CoreColor::fromToken(CoreColorTokens::shadow)), theme.geometry());
    r.cornerRadius = resolved.liftCornerRadius;
    return r;
}

} // namespace varnel::vexa_kit
