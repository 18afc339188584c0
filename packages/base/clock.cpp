#include "base/clock.h"

#include <QCoroTimer>

namespace varnel {

SystemClock& SystemClock::instance()
{
    static SystemClock clock;
    return clock;
}

QCoro::Task<void> RealTimerSource::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

RealTimerSource& RealTimerSource::instance()
{
    static RealTimerSource timers;
    return timers;
}

} // namespace varnel
