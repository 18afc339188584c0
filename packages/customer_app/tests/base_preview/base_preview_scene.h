#pragma once
// Presses on the sample app's views in a kit scene, as a person's mouse would give them.

#include "vexa_kit/testing/kit_scene.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::customer_app::testing {

// A left click at the centre of the item keyed `key`; the kit's tap handlers need rising times.
inline void clickKey(vexa_kit::KitScene& scene, const QString& key)
{
    static quint64 stamp = 10000;
    QQuickItem* item = scene.item(key);
    ASSERT_NE(item, nullptr) << key.toStdString();
    scene.grab();
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QQuickWindow& window = scene.window();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        stamp += 50;
        event.setTimestamp(stamp);
        QCoreApplication::sendEvent(&window, &event);
    }
    stamp += 1000;
    scene.grab();
}

// Lets the kit's surfaces move to their look on the scene's clock and frames.
inline void settleLook(vexa_kit::KitScene& scene)
{
    using namespace std::chrono_literals;
    scene.grab();
    for (int i = 0; i < 6; ++i)
        scene.step(100ms);
    scene.grab();
}

// Whether the item keyed `key` exists and is shown.
inline bool shownKey(const vexa_kit::KitScene& scene, const QString& key)
{
    QQuickItem* item = scene.item(key);
    return item && item->isVisible();
}

} // namespace varnel::customer_app::testing
