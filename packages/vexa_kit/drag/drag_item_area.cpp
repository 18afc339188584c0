#include "vexa_kit/drag/drag_item_area.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>

namespace varnel::vexa_kit {

using namespace vexa_core;

DragItemArea::DragItemArea(QQuickItem* parent) : DragParticipant(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFiltersChildMouseEvents(true);
    setActiveFocusOnTab(true);
    setCursor(Qt::OpenHandCursor);
}

DragItemArea::~DragItemArea()
{
    // Takes a drag or a pending press of this item with it.
    leaveScope();
}

void DragItemArea::setKeyboardStep(double step)
{
    if (step == keyboardStep_)
        return;
    keyboardStep_ = step;
    emit keyboardStepChanged();
}

void DragItemArea::setOnDragEnd(DragEnd onDragEnd)
{
    onDragEnd_ = std::move(onDragEnd);
    reregister();
}

void DragItemArea::registerWith(DragScopeController& controller)
{
    DragItemCallbacks callbacks;
    callbacks.onDragEnd = [self = QPointer(this)](const CoreDragEndEvent& event) {
        if (!self)
            return;
        if (self->onDragEnd_)
            self->onDragEnd_(event);
        emit self->dragEnd(event.overId ? QVariant(event.overId->value) : QVariant());
    };
    controller.registerItem({dragId()}, callbacks, node(), this);
}

void DragItemArea::unregisterFrom(DragScopeController* controller, const QString& id)
{
    if (controller && !id.isEmpty())
        controller->unregisterItem({id}, this);
}

void DragItemArea::rebuild()
{
    if (!follower().isDragging(dragId()))
        keyboardPoint_.reset();
    scheduleMeasure();
}

void DragItemArea::measure(DragScopeController& controller)
{
    // During its own drag the item keeps the rectangle it had, which the overlay starts from; an id
    // another item took over is that item's to measure.
    if (follower().isDragging(dragId())
        || controller.registry().itemOwners().value({dragId()}) != std::optional<CoreDragRegistry::Owner>(this))
        return;
    if (const auto rect = follower().rectInScope())
        controller.registry().measureItem({dragId()}, *rect);
}

bool DragItemArea::press(const QPointF& scenePosition)
{
    DragScopeController* controller = follower().controller();
    if (!controller || dragId().isEmpty())
        return false;
    pressedAt_ = scenePosition;
    panAccepted_ = false;
    pressedTime_ = follower().clock().now();
    controller->runtime().pointerDown({dragId()}, follower().scopePoint(scenePosition));
    return true;
}

bool DragItemArea::move(const QPointF& scenePosition)
{
    DragScopeController* controller = follower().controller();
    if (!pressedAt_ || !controller)
        return false;
    if (!panAccepted_) {
        if (QLineF(*pressedAt_, scenePosition).length() <= QGuiApplication::styleHints()->startDragDistance())
            return false;
        panAccepted_ = true;
    }
    const auto elapsed = std::chrono::duration_cast<varnel::Micros>(follower().clock().now() - pressedTime_);
    controller->runtime().pointerMove(follower().scopePoint(scenePosition), elapsed);
    return true;
}

void DragItemArea::release()
{
    if (!pressedAt_)
        return;
    const bool dropped = std::exchange(panAccepted_, false);
    pressedAt_.reset();
    setKeepMouseGrab(false);
    DragScopeController* controller = follower().controller();
    // Another item's drag (a keyboard one) is not this press's to end.
    if (!controller || !follower().concerns(dragId()))
        return;
    // A press that never became a drag (a click) ends the pending state without a word.
    if (dropped)
        controller->runtime().pointerUp();
    else
        controller->runtime().cancel();
}

bool DragItemArea::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    if (item == this)
        return false;
    // The content keeps a press until it becomes a drag; then the drag takes the pointer.
    // The filter sees every event of the content; only the mouse cases read it as a mouse event.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (const auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::LeftButton)
            press(mouse->scenePosition());
        return false;
    case QEvent::MouseMove:
        if (pressedAt_ && move(static_cast<QMouseEvent*>(event)->scenePosition())) {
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

void DragItemArea::mousePressEvent(QMouseEvent* event)
{
    if (!press(event->scenePosition())) {
        event->ignore();
        return;
    }
    // Inside a scroll view the drag wins over the view's own flick.
    setKeepMouseGrab(true);
    event->accept();
}

void DragItemArea::mouseMoveEvent(QMouseEvent* event)
{
    move(event->scenePosition());
}

void DragItemArea::mouseReleaseEvent(QMouseEvent*)
{
    release();
}

void DragItemArea::mouseUngrabEvent()
{
    if (!pressedAt_)
        return;
    // The system took the pointer away.
    pressedAt_.reset();
    panAccepted_ = false;
    setKeepMouseGrab(false);
    if (follower().concerns(dragId()))
        follower().controller()->runtime().cancel();
}

void DragItemArea::keyPressEvent(QKeyEvent* event)
{
    event->setAccepted(handleKey(event));
}

bool DragItemArea::handleKey(QKeyEvent* event)
{
    DragScopeController* controller = follower().controller();
    if (!controller || dragId().isEmpty())
        return false;
    const bool active = follower().isDragging(dragId());
    const int key = event->key();
    // Only the main Enter: the keypad's reports Key_Enter.
    if (key == Qt::Key_Space || key == Qt::Key_Return) {
        if (!active)
            return startKeyboardDrag();
        controller->runtime().pointerUp();
        keyboardPoint_.reset();
        return true;
    }
    if (!active)
        return false;
    if (key == Qt::Key_Escape) {
        controller->runtime().cancel(CoreDragCancelReason::dismissed);
        keyboardPoint_.reset();
        return true;
    }
    double dx = 0;
    double dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -keyboardStep_; break;
    case Qt::Key_Right: dx = keyboardStep_; break;
    case Qt::Key_Up: dy = -keyboardStep_; break;
    case Qt::Key_Down: dy = keyboardStep_; break;
    default: return false;
    }
    const CoreDragPoint from = keyboardPoint_ ? *keyboardPoint_ : controller->session()->pointer;
    keyboardPoint_ = from.translate(dx, dy);
    controller->runtime().pointerMove(*keyboardPoint_);
    return true;
}

bool DragItemArea::startKeyboardDrag()
{
    DragScopeController* controller = follower().controller();
    auto rect = controller->registry().itemRects().value({dragId()});
    if (!rect)
        rect = follower().rectInScope();
    if (!rect)
        return false;
    const CoreDragPoint centre = rect->center();
    controller->runtime().pointerDown({dragId()}, centre, CoreDragInputKind::keyboard);
    controller->runtime().pointerMove(centre);
    if (!follower().isDragging(dragId()))
        return false;
    keyboardPoint_ = centre;
    return true;
}

} // namespace varnel::vexa_kit
