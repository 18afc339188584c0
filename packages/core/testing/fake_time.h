#pragma once
// A clock and timer source that move only when a test says so: `advance` wakes every sleeper whose
// deadline has come, in deadline order.

#include "core/base/clock.h"
#include "core/base/completer.h"

#include <map>

namespace varnel::testing {

class FakeTime final : public core::Clock, public core::TimerSource {
public:
    explicit FakeTime(core::Timestamp start = core::timestampFromEpochMicros(1'700'000'000'000'000));
    core::Timestamp now() const override { return now_; }
    QCoro::Task<void> sleep(std::chrono::milliseconds duration) override;
    void advance(std::chrono::microseconds by);
    int sleepers() const { return int(sleepers_.size()); }

private:
    core::Timestamp now_;
    std::multimap<core::Timestamp, core::Completer<>> sleepers_;
};

} // namespace varnel::testing
