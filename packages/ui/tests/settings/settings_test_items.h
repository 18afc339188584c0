#pragma once
// Finding and pressing the settings views' items in a scene. A repeater's delegates are not QObject
// children of the view, so the search follows the item tree.

#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>

namespace varnel::ui::settings_test {

inline QList<QQuickItem*> allBelow(QQuickItem* item)
{
    QList<QQuickItem*> out;
    for (QQuickItem* child : item->childItems())
        out << child << allBelow(child);
    return out;
}

inline QList<QQuickItem*> keyedBelow(QQuickItem* item, const QString& key)
{
    QList<QQuickItem*> out;
    for (QQuickItem* below : allBelow(item))
        if (below->objectName() == key)
            out.append(below);
    return out;
}

inline QQuickItem* keyedOne(QQuickItem* item, const QString& key)
{
    const QList<QQuickItem*> found = keyedBelow(item, key);
    return found.isEmpty() ? nullptr : found.first();
}

inline QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

inline void clickCentre(vexa_kit::KitScene& scene, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
    scene.grab();
}

} // namespace varnel::ui::settings_test
