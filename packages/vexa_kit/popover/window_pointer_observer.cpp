#include "vexa_kit/popover/window_pointer_observer.h"

#include <QCoreApplication>
#include <QMouseEvent>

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
    if (auto* observer = window->findChild<WindowPointerObserver*>(QString(), Qt::FindDirectChildrenOnly))
        return observer;
    return new WindowPointerObserver(window);
}

bool WindowPointerObserver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        emit pressed(mouse->scenePosition(), mouse->button());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        emit released(mouse->scenePosition(), mouse->button());
        break;
    }
    case QEvent::UngrabMouse:
    case QEvent::TouchCancel:
        emit cancelled();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace varnel::vexa_kit
