#pragma once
// What the navigation views' window tests share: finding a keyed part inside one strip or row (the
// parts are keyed alike in every one of them) and sending the window a pointer event.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace varnel::vexa_kit {

// The first item under `under` (depth first, not `under` itself) whose objectName is `key`.
inline QQuickItem* keyedDescendant(QQuickItem* under, const QString& key)
{
    for (QQuickItem* child : under->childItems()) {
        if (child->objectName() == key)
            return child;
        if (QQuickItem* found = keyedDescendant(child, key))
            return found;
    }
    return nullptr;
}

// A move, press or release of the left button at `at` in the window.
inline void sendPointer(QQuickWindow& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace varnel::vexa_kit
