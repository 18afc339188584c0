/*
 * One coroutine signals, waits, and signals again only if the wait gave no exit code.
 */
#include "toolchain/pty/terminate_pty_gracefully.h"

#include "toolchain/launcher/exit_within.h"

#include <csignal>

namespace varnel::toolchain {

QCoro::Task<void> terminatePtyGracefully(QCoro::Task<int> exitCode, std::chrono::milliseconds grace,
                                         std::function<bool(int)> kill, varnel::TimerSource& timers)
{
    kill(SIGHUP);
    const std::optional<int> code = co_await exitWithin(std::move(exitCode), grace, timers);
    // Tests for presence, so an exit code of 0 counts as ended.
    if (!code)
        kill(SIGKILL);
}

} // namespace varnel::toolchain
