/*
 * Turns a loosely typed QML value into a fill fraction and resolves the bar's look from the theme,
 * the parent item's motion setting and the chosen inputs.
 */
#include "vexa_kit/progress/progress_look.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QQuickItem>
#include <limits>

namespace varnel::vexa_kit {

double ProgressStyle::fraction(const QVariant& value, double min, double max) const
{
    bool number = false;
    // Null, undefined and unconvertible values all leave `number` false and go on as NaN, which
    // progressFraction maps to 0.
    const double given = value.isNull() ? 0 : value.toDouble(&number);
    return progressFraction(number ? given : std::numeric_limits<double>::quiet_NaN(), min, max);
}

ResolvedProgress ProgressStyle::resolve(const ThemeData& theme) const
{
    ResolvedProgress r = resolveProgress(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())),
                                         style_, vexa_core::CoreProgressTone(int(tone_)),
                                         vexa_core::CoreProgressSize(int(size_)));
    // Only the fill's duration drops to zero; the indeterminate loop keeps its period.
    if (!animated_)
        r.fillDuration = std::chrono::milliseconds(0);
    return r;
}

} // namespace varnel::vexa_kit
