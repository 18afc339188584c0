/*
 * Walks up the parent items synchronously with a notification on the stack, so a report is over
 * when dispatch() returns.
 */
#include "vexa_kit/mockup/mockup_fold_motion.h"

namespace varnel::vexa_kit {

void MockupFoldMotionNotification::stop()
{
    if (stopped_)
        return;
    stopped_ = true;
    emit stoppedChanged();
}

void MockupFoldMotionNotification::dispatch(QQuickItem* from, bool moving)
{
    if (!from)
        return;
    MockupFoldMotionNotification notification(moving);
    for (QQuickItem* item = from->parentItem(); item && !notification.stopped(); item = item->parentItem())
        if (auto* listener = qobject_cast<MockupFoldMotionListener*>(item))
            listener->notify(notification);
}

void MockupFoldMotionListener::notify(MockupFoldMotionNotification& notification)
{
    // A handler that stops the report does not silence this listener's own signal; dispatch()
    // checks stopped() only between listeners.
    if (handler_)
        handler_(notification);
    emit notified(&notification);
}

} // namespace varnel::vexa_kit
