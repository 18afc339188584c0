#pragma once
// Waits for a child's exit code at most `bound`: none when the time ran out first. A failure of the
// wait itself is passed on.

#include "base/clock.h"

#include <QCoroTask>
#include <chrono>
#include <optional>

namespace varnel::toolchain {

QCoro::Task<std::optional<int>> exitWithin(QCoro::Task<int> exitCode, std::chrono::milliseconds bound,
                                           varnel::TimerSource& timers);

} // namespace varnel::toolchain
