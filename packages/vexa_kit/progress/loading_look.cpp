/*
 * Resolves the loading style with the parent item's reduced-motion flag; tone and variant are cast
 * by number, so both enum orders must match the core's.
 */
#include "vexa_kit/progress/loading_look.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

ResolvedLoading LoadingStyle::resolve(const ThemeData& theme) const
{
    return resolveLoading(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())), style_,
                          vexa_core::CoreLoadingTone(int(tone_)), vexa_core::CoreLoadingVariant(int(variant_)));
}

} // namespace varnel::vexa_kit
