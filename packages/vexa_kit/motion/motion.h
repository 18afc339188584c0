#pragma once
// The reduced-motion lookup for QML: `Motion.reduced` attached to any item (or to an animation, which
// asks for the item it is declared in) is the flag of the nearest ReducedMotionScope above it, and `Motion.duration(ms)` passes an animation's duration through the
// kit's motion rule:
//
//   Behavior on opacity { NumberAnimation { duration: Motion.duration(150) } }
//
// `duration` is read as a property that notifies with the flag, so such a binding re-runs when the
// flag changes. Readers are told only when the flag they see changes.

#include "vexa_kit/motion/reduced_motion_scope.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

// The rule as the methods of one object per engine, made on its first read: a list's rows each read
// `Motion.duration`, and a script wrapper of each row's own reader would cost every row one.
class MotionDurations : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE int full(int milliseconds) const;
    Q_INVOKABLE int reduced(int milliseconds) const;
};

class Motion : public QObject, public ScopeReaderOf<ReducedMotionValue> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Motion is read through its attached properties.")
    QML_ATTACHED(varnel::vexa_kit::Motion)
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)
    Q_PROPERTY(QJSValue duration READ duration NOTIFY reducedChanged)

public:
    explicit Motion(QObject* attachee);

    bool reduced() const { return link() && link()->value(); }
    // A function from milliseconds to the duration to animate with.
    QJSValue duration();
    Q_INVOKABLE int resolveDuration(int milliseconds) const;

    static Motion* qmlAttachedProperties(QObject* object);

signals:
    void reducedChanged();

private:
    void scopeChanged() override { emit reducedChanged(); }
};

} // namespace varnel::vexa_kit
