/*
 * Holds continuations until complete() is called, then posts each to its receiver's event loop.
 * One that is added after completion is posted straight away, so both routes run queued.
 */
#include "vexa_kit/popover/popover_future.h"

namespace varnel::vexa_kit {

PopoverFuture::PopoverFuture(QObject* parent) : QObject(parent) {}

void PopoverFuture::then(QObject* receiver, std::function<void()> continuation)
{
    if (done_)
        QMetaObject::invokeMethod(receiver, std::move(continuation), Qt::QueuedConnection);
    else
        continuations_.append({receiver, std::move(continuation)});
}

void PopoverFuture::complete()
{
    if (done_)
        return;
    // Set before posting, so then() stops adding to the list that is about to be emptied.
    done_ = true;
    // Posted to each receiver, so one that is gone by then is skipped.
    for (Continuation& next : std::exchange(continuations_, {}))
        if (next.receiver)
            QMetaObject::invokeMethod(next.receiver, std::move(next.run), Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &PopoverFuture::completed, Qt::QueuedConnection);
}

} // namespace varnel::vexa_kit
