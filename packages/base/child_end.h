#pragma once
// Waiting for a child started with pipes, bounded by a time-out: whichever completes `outcome` first
// wins (true: the child ended and both its streams closed; false: the time ran out).

#include "base/async.h"
#include "base/clock.h"
#include "base/completer.h"

#include <QCoroTask>
#include <chrono>
#include <memory>

namespace varnel {

// Completes `outcome` with true once the exit status and the ends of both streams are in, or with the
// failure of the exit wait.
QCoro::Task<void> awaitChildEnd(std::shared_ptr<SharedOperation<int>> exit, Completer<> stdoutDone, Completer<> stderrDone,
                                Completer<bool> outcome);
// Completes `outcome` with false once `timeout` has passed on `timers`.
QCoro::Task<void> expireChildWait(std::chrono::milliseconds timeout, TimerSource& timers, Completer<bool> outcome);
// True when `work` ends (in any way) within `timeout`, false when the time runs out first; the work
// goes on either way.
QCoro::Task<bool> endsWithin(QCoro::Task<void> work, std::chrono::milliseconds timeout, TimerSource& timers);

} // namespace varnel
