#include "base/clock.h"

#include "base/completer.h"

#include <QTimer>

namespace varnel {

SystemClock& SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

QCoro::Task<void> RealTimerSource::sleep(std::chrono::milliseconds duration)
{
    // Through a completer, so that a sleep still pending at exit counts as waiting work (see
    // Completer) rather than as memory lost.
    Completer<> woken;
    QTimer::singleShot(duration, [woken]() mutable { woken.complete(); });
    co_await woken.future();
}

RealTimerSource& RealTimerSource::instance()
{
    static RealTimerSource timers;
    return timers;
}

} // namespace varnel
