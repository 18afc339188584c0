#include "vexa_kit/motion/motion.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace varnel::vexa_kit {

Motion::Motion(QObject* attachee) : QObject(attachee), link_(ScopeLink<ReducedMotionValue>::at(attachee))
{
    readFrom(link_);
}

QJSValue Motion::duration()
{
    QJSEngine* engine = qjsEngine(this);
    if (!engine)
        engine = qmlEngine(parent());
    if (!engine)
        return {};
    // The wrapper must not let the garbage collector take an object its attachee owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    return engine->newQObject(this).property(QStringLiteral("resolveDuration"));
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
