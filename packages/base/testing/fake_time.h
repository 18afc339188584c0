#pragma once
// A clock and timer source that move only when a test says so: `advance` wakes every sleeper whose
// deadline has come, in deadline order.

#include "base/clock.h"
#include "base/completer.h"

#include <map>

namespace varnel::testing {

class FakeTime final : public varnel::Clock, public varnel::TimerSource {
public:
    explicit FakeTime(varnel::Timestamp start = varnel::timestampFromEpochMicros(1'700'000'000'000'000));
    varnel::Timestamp now() const override { return now_; }
    QCoro::Task<void> sleep(std::chrono::milliseconds duration) override;
    void advance(std::chrono::microseconds by);
    int sleepers() const { return int(sleepers_.size()); }

private:
    varnel::Timestamp now_;
    std::multimap<varnel::Timestamp, varnel::Completer<>> sleepers_;
};

} // namespace varnel::testing
