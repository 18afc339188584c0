/*
 * Hands termination to terminatePtyGracefully, giving it the child's exit and a way to signal the
 * child.
 */
#include "toolchain/pty/native_pty_handle.h"

#include "toolchain/pty/terminate_pty_gracefully.h"

namespace varnel::toolchain {

NativePtyHandle::NativePtyHandle(std::shared_ptr<PtyProcess> process, varnel::TimerSource& timers)
    : process_(std::move(process)), timers_(timers) {}

QCoro::Task<void> NativePtyHandle::terminate(std::chrono::milliseconds grace)
{
    // The callback holds the process, not this handle, so it stays usable if the handle goes
    // first.
    auto process = process_;
    return terminatePtyGracefully(process->exitCode(), grace, [process](int signal) { return process->kill(signal); }, timers_);
}

} // namespace varnel::toolchain
