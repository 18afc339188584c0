/*
 * Watches input passing through an item and reports it to the service and as signals, without
 * consuming it. Presses arrive through the child filter or the item's own handlers, keys through
 * the key handlers, and wheel turns also through a filter on the window. All of these meet in
 * seen(), which drops repeats of the same event. Changes of application state are reported
 * separately.
 */
#include "customer_app/views/customer_analytics_scope.h"

#include "customer_app/data/customer_server_service.h"

#include <QGuiApplication>
#include <QInputEvent>

namespace varnel::customer_app {

CustomerAnalyticsScope::CustomerAnalyticsScope(QQuickItem* parent) : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    // Presses on parts of the child that take none still count; ignored, they go on below.
    setAcceptedMouseButtons(Qt::AllButtons);
    setActiveFocusOnTab(false);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &CustomerAnalyticsScope::applicationStateChanged);
}

void CustomerAnalyticsScope::seen(QEvent* event)
{
    // The cast holds because the callers pass only mouse, touch, wheel and key events.
    const quint64 timestamp = static_cast<QInputEvent*>(event)->timestamp();
    // The address alone can't identify an event, since a later one may reuse the same memory; type
    // and timestamp have to match as well. The stored pointer is only compared, never
    // dereferenced.
    if (event == lastEvent_ && event->type() == lastType_ && timestamp == lastTimestamp_)
        return;
    lastEvent_ = event;
    lastType_ = event->type();
    lastTimestamp_ = timestamp;
    if (service_)
        service_->analyticsActivity();
    emit activityReported();
}

bool CustomerAnalyticsScope::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        seen(event);
        break;
    default:
        break;
    }
    // Returning false lets the event go on to the child it was meant for.
    return false;
}

void CustomerAnalyticsScope::mousePressEvent(QMouseEvent* event)
{
    seen(event);
    // Qt delivers the event here already accepted, so it must be ignored explicitly to travel on.
    event->ignore();
}

void CustomerAnalyticsScope::wheelEvent(QWheelEvent* event)
{
    seen(event);
    event->ignore();
}

void CustomerAnalyticsScope::keyPressEvent(QKeyEvent* event)
{
    seen(event);
    event->ignore();
}

void CustomerAnalyticsScope::keyReleaseEvent(QKeyEvent* event)
{
    seen(event);
    event->ignore();
}

void CustomerAnalyticsScope::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        // The old window's filter goes first, so that a scope moved between windows hears only its
        // current one.
        if (window_)
            window_->removeEventFilter(this);
        window_ = value.window;
        if (window_)
            window_->installEventFilter(this);
    }
    QQuickItem::itemChange(change, value);
}

bool CustomerAnalyticsScope::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && isVisible()) {
        // The filter sees wheel turns across the whole window, so the scene position is mapped
        // into this item and turns outside it are skipped.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (contains(mapFromScene(wheel->position())))
            seen(event);
    }
    return false;
}

void CustomerAnalyticsScope::applicationStateChanged(Qt::ApplicationState state)
{
    if (!isVisible() || !window())
        return;
    // Inactive, hidden and suspended all count as not in the foreground.
    const bool active = state == Qt::ApplicationActive;
    if (service_)
        service_->analyticsForeground(active);
    emit foregroundReported(active);
}

} // namespace varnel::customer_app
