/*
 * Turns one window's mouse and touch events into three signals: pressed, released and cancelled.
 * The filter sits on the application, so it first drops what is meant for other objects, then
 * reports mouse events directly and hands touches to touched, which follows a single finger
 * through finger_. Events are watched but not consumed, so normal delivery goes on after the
 * signals.
 */
#include "vexa_kit/popover/window_pointer_observer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>

namespace varnel::vexa_kit {

WindowPointerObserver::WindowPointerObserver(QQuickWindow* window) : QObject(window), window_(window)
{
    // On the application, not the window: Qt Quick's overlay filters the window's events itself once
    // it shows anything, and takes them before any filter installed on the window earlier.
    QCoreApplication::instance()->installEventFilter(this);
}

WindowPointerObserver* WindowPointerObserver::of(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    // The observer is a direct child of its window, so this search finds the one made earlier and
    // a second call adds no second filter.
    if (auto* observer = window->findChild<WindowPointerObserver*>(QString(), Qt::FindDirectChildrenOnly))
        return observer;
    return new WindowPointerObserver(window);
}

bool WindowPointerObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    const auto madeUpFromTouch = [event] {
        return static_cast<QMouseEvent*>(event)->source() != Qt::MouseEventNotSynthesized;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a double click arrives as this type, so it is reported as a press too.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!madeUpFromTouch())
            emit pressed(mouse->scenePosition(), mouse->button());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!madeUpFromTouch())
            emit released(mouse->scenePosition(), mouse->button());
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        touched(event);
        break;
    // Losing the mouse grab or the touch ends the gesture with no release to come; listeners must
    // forget their press.
    case QEvent::UngrabMouse:
    case QEvent::TouchCancel:
        finger_.reset();
        emit cancelled();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void WindowPointerObserver::touched(QEvent* event)
{
    const QList<QEventPoint>& points = static_cast<QTouchEvent*>(event)->points();
    if (event->type() == QEvent::TouchBegin)
        finger_.reset();
    if (!finger_) {
        // Only a touch that starts with nothing else down is followed.
        if (event->type() != QEvent::TouchBegin || points.isEmpty())
            return;
        const QEventPoint& first = points.constFirst();
        finger_ = first.id();
        emit pressed(first.scenePosition(), Qt::LeftButton);
        return;
    }
    // With fingers 3 and 7 down and 3 followed, lifting 7 reports nothing; lifting 3 reports the
    // release.
    for (const QEventPoint& point : points) {
        if (point.id() != *finger_)
            continue;
        if (point.state() == QEventPoint::State::Released || event->type() == QEvent::TouchEnd) {
            finger_.reset();
            emit released(point.scenePosition(), Qt::LeftButton);
        }
        return;
    }
    // The touch ended without listing the followed finger: it is forgotten, and no release is
    // reported.
    if (event->type() == QEvent::TouchEnd)
        finger_.reset();
}

} // namespace varnel::vexa_kit
