#pragma once
// Injectable time: code that reads the clock or waits takes these, so tests of long rules run in
// milliseconds with a fake (base/testing/fake_time.h).

#include "base/iso_time.h"

#include <QCoroTask>
#include <chrono>

namespace varnel {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Timestamp now() const = 0;
};

class TimerSource {
public:
    virtual ~TimerSource() = default;
    // Completes after `duration` has passed.
    virtual QCoro::Task<void> sleep(std::chrono::milliseconds duration) = 0;
};

class SystemClock final : public Clock {
public:
    Timestamp now() const override { return nowTimestamp(); }
    static SystemClock& instance();
};

class RealTimerSource final : public TimerSource {
public:
    QCoro::Task<void> sleep(std::chrono::milliseconds duration) override;
    static RealTimerSource& instance();
};

} // namespace varnel
