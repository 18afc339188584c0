/*
 * Turns the mouse events of an item and its children into one press, a run of movements and one
 * ending. Presses arrive through the child filter or the item's own handler, and both lead into
 * the same press(), move() and release(). pressedAt_ doubles as the sign that a press is under
 * way: the first ending clears it, so a later one emits nothing.
 */
#include "renewal_app/knowledge/map/knowledge_map_node_area.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace varnel::renewal_app {

KnowledgeMapNodeArea::KnowledgeMapNodeArea(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
}

void KnowledgeMapNodeArea::setSpace(QQuickItem* space)
{
    if (space_ == space)
        return;
    space_ = space;
    emit spaceChanged();
}

// Both ends of a movement are mapped before they are subtracted, so in a space scaled to 2, ten
// scene pixels give a delta of 5.
QPointF KnowledgeMapNodeArea::inSpace(QPointF scene) const { return space_ ? space_->mapFromScene(scene) : scene; }

void KnowledgeMapNodeArea::press(QPointF scene)
{
    // The filter saw this press already when the button let it through to the area.
    if (pressedAt_ && *pressedAt_ == scene)
        return;
    pressedAt_ = scene;
    last_ = inSpace(scene);
    dragging_ = false;
    emit pointerDown();
}

bool KnowledgeMapNodeArea::move(QPointF scene)
{
    if (!pressedAt_)
        return false;
    const QPointF at = inSpace(scene);
    const QPointF delta = at - last_;
    last_ = at;
    if (!delta.isNull())
        emit pointerMoved(delta.x(), delta.y());
    // The distance is taken in scene coordinates, so the map's scale does not change it. Once set,
    // the flag stays even if the pointer returns to its start. Movements below the distance have
    // already been emitted.
    if (!dragging_ && QLineF(*pressedAt_, scene).length() >= QGuiApplication::styleHints()->startDragDistance())
        dragging_ = true;
    return dragging_;
}

void KnowledgeMapNodeArea::release()
{
    if (!pressedAt_)
        return;
    // Cleared before the signal, so an ungrab that follows the release finds no press and does not
    // report a cancel as well.
    pressedAt_.reset();
    dragging_ = false;
    setKeepMouseGrab(false);
    emit pointerUp();
}

bool KnowledgeMapNodeArea::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    if (item == this)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (const auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::LeftButton)
            press(mouse->scenePosition());
        return false;
    case QEvent::MouseMove:
        // move() has to stand first, because it emits the movement even when no grab follows.
        // Keeping the grab stops ancestors such as a Flickable from taking the pointer mid-drag.
        if (move(static_cast<QMouseEvent*>(event)->scenePosition()) && !keepMouseGrab()) {
            grabMouse();
            setKeepMouseGrab(true);
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        release();
        return false;
    default:
        return false;
    }
}

void KnowledgeMapNodeArea::mousePressEvent(QMouseEvent* event)
{
    // A press beside the button's own area (none while the button fills the node).
    press(event->scenePosition());
    event->accept();
}

void KnowledgeMapNodeArea::mouseMoveEvent(QMouseEvent* event) { move(event->scenePosition()); }

void KnowledgeMapNodeArea::mouseReleaseEvent(QMouseEvent*) { release(); }

void KnowledgeMapNodeArea::mouseUngrabEvent()
{
    if (!pressedAt_)
        return;
    pressedAt_.reset();
    dragging_ = false;
    setKeepMouseGrab(false);
    emit pointerCancelled();
}

} // namespace varnel::renewal_app
