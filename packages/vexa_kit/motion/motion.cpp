/*
 * Hands QML a callable for durations: the reader picks one of two methods on an object shared per
 * engine, by the flag it sees, and both pass through the same motion rule.
 */
#include "vexa_kit/motion/motion.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace varnel::vexa_kit {

Motion::Motion(QObject* attachee) : QObject(attachee)
{
    readAt(attachee);
}

QJSValue Motion::duration()
{
    // This object may have no engine of its own yet; the object it is attached to, its parent, is
    // asked next.
    QJSEngine* engine = qjsEngine(this);
    if (!engine)
        engine = qmlEngine(parent());
    if (!engine)
        return {};
    // Found by type among direct children, so the first read creates it and later reads reuse it.
    auto* durations = engine->findChild<MotionDurations*>(QString(), Qt::FindDirectChildrenOnly);
    if (!durations) {
        durations = new MotionDurations(engine);
        // The engine owns it; its garbage collector must not take it.
        QJSEngine::setObjectOwnership(durations, QJSEngine::CppOwnership);
    }
    return engine->newQObject(durations).property(reduced() ? QStringLiteral("reduced") : QStringLiteral("full"));
}

int MotionDurations::full(int milliseconds) const
{
    return int(MotionRules::resolveMotionDuration(false, std::chrono::milliseconds(milliseconds)).count());
}

int MotionDurations::reduced(int milliseconds) const
{
    return int(MotionRules::resolveMotionDuration(true, std::chrono::milliseconds(milliseconds)).count());
}

int Motion::resolveDuration(int milliseconds) const
{
    return int(MotionRules::resolveMotionDuration(reduced(), std::chrono::milliseconds(milliseconds)).count());
}

Motion* Motion::qmlAttachedProperties(QObject* object)
{
    return new Motion(object);
}

} // namespace varnel::vexa_kit
