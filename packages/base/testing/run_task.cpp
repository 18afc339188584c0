/*
 * Alternates event processing with checks of the caller's condition until it holds or time runs
 * out.
 */
#include "base/testing/run_task.h"

#include <QThread>

namespace varnel::testing {

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents can leave deleteLater objects pending, so their events are sent
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!done())
            QThread::usleep(200);
    }
    return true;
}

} // namespace varnel::testing
