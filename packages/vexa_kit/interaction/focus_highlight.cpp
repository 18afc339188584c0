#include "vexa_kit/interaction/focus_highlight.h"

#include <QCoreApplication>
#include <QEvent>

namespace varnel::vexa_kit {

FocusHighlight::FocusHighlight(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

FocusHighlight::~FocusHighlight()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void FocusHighlight::observe(const QEvent* event)
{
    bool keyboard = keyboard_;
    switch (event->type()) {
    case QEvent::KeyPress: keyboard = true; break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: keyboard = false; break;
    default: return;
    }
    if (keyboard == keyboard_)
        return;
    keyboard_ = keyboard;
    emit highlightModeChanged();
}

bool FocusHighlight::eventFilter(QObject* watched, QEvent* event)
{
    // A window sees an event before the item it is for; one event is seen several times, to no harm.
    observe(event);
    return QObject::eventFilter(watched, event);
}

} // namespace varnel::vexa_kit
