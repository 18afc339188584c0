/*
 * Watches one press at a time and decides by distance whether it stays a tap or becomes a drag.
 * Presses on items arrive through the child filter and presses between them through the area's own
 * handlers; both end in handle(). Its result matters to the filter: false lets the item below have
 * the event, true withholds it.
 */
#include "vexa_kit/navigation_bar/glass_track_area.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <cmath>

namespace varnel::vexa_kit {

GlassTrackArea::GlassTrackArea(QQuickItem* parent) : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    // Other buttons are let in too, because the track itself refuses whatever is not a plain left
    // press.
    setAcceptedMouseButtons(Qt::AllButtons);
}

void GlassTrackArea::setTrack(GlassNavigationTrack* track)
{
    if (track == track_)
        return;
    track_ = track;
    emit trackChanged();
}

bool GlassTrackArea::handle(QEvent::Type type, QPointF scenePosition, Qt::MouseButtons buttons)
{
    if (!track_ || !isEnabled())
        return false;
    const double x = mapFromScene(scenePosition).x();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (pressed_)
            return false;
        pressed_ = true;
        dragging_ = false;
        pressX_ = x;
        track_->pointerDown(x, int(buttons));
        return false;
    case QEvent::MouseMove:
        if (!pressed_)
            return false;
        if (!dragging_) {
            // Measured from the press, not from the previous move, so a slow drag still adds up to
            // the threshold.
            if (std::abs(x - pressX_) < QGuiApplication::styleHints()->startDragDistance())
                return false;
            dragging_ = true;
            // The item under the press loses the pointer: this is a drag, not a tap.
            grabMouse();
            track_->dragStart(x);
            return true;
        }
        track_->dragUpdate(x);
        return true;
    case QEvent::MouseButtonRelease:
        if (!pressed_)
            return false;
        pressed_ = false;
        if (dragging_) {
            dragging_ = false;
            track_->dragEnd();
            return true;
        }
        track_->pointerUp();
        return false;
    default: return false;
    }
}

bool GlassTrackArea::childMouseEventFilter(QQuickItem*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // On a release, buttons() no longer holds the button that went up; button() adds it back.
        return handle(event->type(), mouse->scenePosition(), mouse->buttons() | mouse->button());
    }
    default: return false;
    }
}

void GlassTrackArea::mousePressEvent(QMouseEvent* event)
{
    // A press between items is the track's alone.
    handle(QEvent::MouseButtonPress, event->scenePosition(), event->buttons());
    // Accepting makes the area the mouse grabber, so the moves and the release of this press reach
    // its own handlers.
    event->accept();
}

void GlassTrackArea::mouseMoveEvent(QMouseEvent* event)
{
    handle(QEvent::MouseMove, event->scenePosition(), event->buttons());
}

void GlassTrackArea::mouseReleaseEvent(QMouseEvent* event)
{
    handle(QEvent::MouseButtonRelease, event->scenePosition(), event->buttons());
}

void GlassTrackArea::mouseUngrabEvent()
{
    // Losing the grab in mid-drag cancels it. After an ordinary release dragging_ is already
    // false, so the finished drag is not cancelled as well.
    if (dragging_ && track_)
        track_->cancel();
    if (dragging_)
        pressed_ = false;
    dragging_ = false;
}

} // namespace varnel::vexa_kit
