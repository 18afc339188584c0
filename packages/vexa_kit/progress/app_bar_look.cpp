/*
 * Binds the app bar's rules to the item that declares the style: the parent item supplies the
 * glass depth and reduced-motion flag, and route values arriving from QML become optionals first.
 */
#include "vexa_kit/progress/app_bar_look.h"

#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/surface_depth.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

namespace {

// Undefined, null and non-numeric values give nullopt, since `ok` stays false; a real 0 stays 0,
// which hides the title instead of showing it whole.
std::optional<double> routeValue(const QVariant& v)
{
    bool ok = false;
    const double n = v.isValid() && !v.isNull() ? v.toDouble(&ok) : 0;
    return ok ? std::optional(n) : std::nullopt;
}

} // namespace

double AppBarStyle::titleVisibility(const QVariant& primary, const QVariant& secondary) const
{
    return appBarTitleVisibility(routeValue(primary), routeValue(secondary),
                                 MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())));
}

double AppBarStyle::titleBlurSigma(const QVariant& primary, const QVariant& secondary) const
{
    return appBarTitleBlurSigma(routeValue(primary), routeValue(secondary),
                                MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())));
}

ResolvedAppBar AppBarStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    return resolveAppBar(theme, item ? SurfaceDepth::of(item) : 0, style_, vexa_core::CoreAppBarVariant(int(variant_)));
}

} // namespace varnel::vexa_kit
