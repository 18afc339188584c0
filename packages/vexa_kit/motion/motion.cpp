#include "vexa_kit/motion/motion.h"

#include "vexa_kit/motion/motion_rules.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace varnel::vexa_kit {

namespace {

bool isReducedMotionScope(QQuickItem* item)
{
    return qobject_cast<ReducedMotionScope*>(item) != nullptr;
}

// Animations and behaviours are not items; they belong to the item they are declared in.
QQuickItem* owningItem(QObject* object)
{
    while (object && !qobject_cast<QQuickItem*>(object))
        object = object->parent();
    return qobject_cast<QQuickItem*>(object);
}

} // namespace

Motion::Motion(QObject* attachee) : QObject(attachee)
{
    if (QQuickItem* item = owningItem(attachee)) {
        watch_ = new AncestorWatch(item, isReducedMotionScope, this);
        connect(watch_, &AncestorWatch::foundChanged, this, &Motion::attach);
    }
    attach();
}

void Motion::attach()
{
    auto* scope = watch_ ? qobject_cast<ReducedMotionScope*>(watch_->found()) : nullptr;
    if (scope == scope_ && scope)
        return;
    disconnect(scopeConnection_);
    scope_ = scope;
    if (scope_)
        scopeConnection_ = connect(scope_, &ReducedMotionScope::reducedChanged, this, &Motion::update);
    update();
}

void Motion::update()
{
    const bool reduced = scope_ && scope_->reduced();
    if (reduced == reduced_)
        return;
    reduced_ = reduced;
    emit reducedChanged();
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
    return int(MotionRules::resolveMotionDuration(reduced_, std::chrono::milliseconds(milliseconds)).count());
}

Motion* Motion::qmlAttachedProperties(QObject* object)
{
    return new Motion(object);
}

} // namespace varnel::vexa_kit
