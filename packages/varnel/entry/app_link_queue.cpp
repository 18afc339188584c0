#include "varnel/entry/app_link_queue.h"

#include <QMetaMethod>

namespace varnel::app {

bool AppLinkQueue::listening() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&CustomerLinkStream::linkArrived));
}

void AppLinkQueue::add(const QString& address)
{
    // While kept links wait for their turn, a new one queues behind them, so the order holds.
    if (!listening() || !pending_.isEmpty()) {
        pending_.append(address);
        return;
    }
    emit linkArrived(address);
}

void AppLinkQueue::addError(const QString& message)
{
    Q_UNUSED(message);
}

void AppLinkQueue::connectNotify(const QMetaMethod& signal)
{
    if (signal != QMetaMethod::fromSignal(&CustomerLinkStream::linkArrived) || pending_.isEmpty())
        return;
    // Handed over from the event loop: the reader finishes connecting (the gate is still in its
    // constructor) before its first link comes.
    QMetaObject::invokeMethod(this, &AppLinkQueue::deliverPending, Qt::QueuedConnection);
}

void AppLinkQueue::deliverPending()
{
    if (delivering_)
        return;
    delivering_ = true;
    while (!pending_.isEmpty() && listening())
        emit linkArrived(pending_.takeFirst());
    delivering_ = false;
}

} // namespace varnel::app
