#include "vexa_kit/display/badge_look.h"

#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/theme/surface_depth.h"

#include <QMetaMethod>
#include <QQuickItem>

namespace varnel::vexa_kit {

namespace {
// QObject::isSignalConnected is protected; a member pointer taken through a subclass reaches it.
struct BadgeSignalPeek : QObject {
    static bool connected(const QObject* object, const QMetaMethod& signal)
    {
        return (object->*(&BadgeSignalPeek::isSignalConnected))(signal);
    }
};
} // namespace

bool BadgeStyle::handles(QObject* view, const QString& name) const
{
    if (!view)
        return false;
    const int index = view->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(qPrintable(name + "()")));
    if (index >= 0)
        return BadgeSignalPeek::connected(view, view->metaObject()->method(index));
    return false;
}

ResolvedBadge BadgeStyle::resolve(const ThemeData& theme) const
{
    auto* item = qobject_cast<QQuickItem*>(parent());
    return resolveBadge(theme, SurfaceDepth::of(item), MotionRules::resolveReducedMotion(item), style_,
                        vexa_core::CoreBadgeForm(int(form_)), vexa_core::CoreComponentSize(int(size_)),
                        vexa_core::CoreBadgeTone(int(tone_)));
}

} // namespace varnel::vexa_kit
