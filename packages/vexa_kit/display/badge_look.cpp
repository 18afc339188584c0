/*
 * Gathers what the badge's surroundings decide, glass depth and reduced motion at the parent item,
 * and hands it with the set inputs to resolveBadge.
 */
#include "vexa_kit/display/badge_look.h"

#include "vexa_kit/display/view_signal_handler.h"

#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/surface_depth.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

bool BadgeStyle::handles(QObject* view, const QString& name) const
{
    return viewHandlesSignal(view, name);
}

ResolvedBadge BadgeStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    // The enums cross by number, so Form, Size and Tone must keep the core enums' order.
    return resolveBadge(theme, SurfaceDepth::of(item), MotionRules::resolveReducedMotion(item), style_,
                        vexa_core::CoreBadgeForm(int(form_)), vexa_core::CoreComponentSize(int(size_)),
                        vexa_core::CoreBadgeTone(int(tone_)));
}

} // namespace varnel::vexa_kit
