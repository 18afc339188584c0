#pragma once
// Asks a terminal's child to end the way closing a terminal window does (SIGHUP) and forces it
// (SIGKILL) when it has not exited within the grace.

#include "base/clock.h"

#include <QCoroTask>
#include <chrono>
#include <functional>

namespace varnel::toolchain {

// `kill(signal)` signals the child's pid. A failure of the exit wait itself is passed on.
QCoro::Task<void> terminatePtyGracefully(QCoro::Task<int> exitCode, std::chrono::milliseconds grace,
                                         std::function<bool(int)> kill, varnel::TimerSource& timers);

} // namespace varnel::toolchain
