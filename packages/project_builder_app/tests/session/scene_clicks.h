#pragma once
// A left click in the middle of an item of a kit scene, with rising timestamps as the kit's tap
// handlers expect, followed by a rendered frame.

#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>

namespace varnel::project_builder_app::testing {

inline void click(vexa_kit::KitScene& scene, QQuickItem* item)
{
    static ulong timestamp = 1000;
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    down.setTimestamp(timestamp += 100);
    QCoreApplication::sendEvent(&scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    up.setTimestamp(timestamp += 100);
    QCoreApplication::sendEvent(&scene.window(), &up);
    scene.grab();
}

// The first visible-or-not item keyed `name` below `root`, through child items (delegates of a
// Repeater are not QObject children of what holds them).
inline QQuickItem* itemIn(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = itemIn(child, name))
            return found;
    }
    return nullptr;
}

// Every item keyed `name` below `root` that is visible.
inline QList<QQuickItem*> visibleItemsIn(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name && child->isVisible())
            found.append(child);
        found.append(visibleItemsIn(child, name));
    }
    return found;
}

} // namespace varnel::project_builder_app::testing
