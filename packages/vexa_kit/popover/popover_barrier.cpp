/*
 * Turns pointer presses on the barrier into one dismissal request, made on the release when it
 * consumes and on the press when it does not.
 */
#include "vexa_kit/popover/popover_barrier.h"

#include <QMouseEvent>

namespace varnel::vexa_kit {

PopoverBarrier::PopoverBarrier(bool consumesOutsideTaps, std::function<void()> requestDismissal, QQuickItem* parent)
    : QQuickItem(parent), consumes_(consumesOutsideTaps), requestDismissal_(std::move(requestDismissal))
{
    setAcceptedMouseButtons(Qt::AllButtons);
    setObjectName(QStringLiteral("varnel.vexa_kit.popover.barrier"));
}

void PopoverBarrier::mousePressEvent(QMouseEvent* event)
{
    // Accepting makes this item the mouse grabber, so the matching release comes here.
    if (consumes_) {
        event->accept();
        return;
    }
    // Ignored, the press goes on to the views beneath.
    event->ignore();
    requestDismissal_();
}

void PopoverBarrier::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A press dragged off the barrier before release dismisses nothing.
    if (consumes_ && contains(event->position()))
        requestDismissal_();
}

} // namespace varnel::vexa_kit
