/*
 * Finds the process group a child leads and ends it with signals sent to the negated id, which
 * kill takes as the whole group. Termination polls until the group is gone or the grace is over,
 * and repeated calls await the same run.
 */
#include "toolchain/pty/owned_pty_process_group.h"

#include <csignal>
#include <unistd.h>

namespace varnel::toolchain {

std::shared_ptr<OwnedPtyProcessGroup> OwnedPtyProcessGroup::capture(qint64 pid, varnel::Clock& clock, varnel::TimerSource& timers)
{
    if (pid <= 0)
        return nullptr;
    // A failed lookup gives -1, which no positive pid equals, so the next test refuses it too.
    const pid_t group = ::getpgid(pid_t(pid));
    if (group != pid_t(pid))
        return nullptr;
    // Never the program's own group.
    if (group == ::getpgid(0))
        return nullptr;
    return std::shared_ptr<OwnedPtyProcessGroup>(new OwnedPtyProcessGroup(group, clock, timers));
}

// Signal 0 delivers nothing; it only asks whether the group can be signalled.
bool OwnedPtyProcessGroup::isAlive() const { return ::kill(-pid_t(id_), 0) == 0; }

bool OwnedPtyProcessGroup::kill() { return ::kill(-pid_t(id_), SIGKILL) == 0; }

QCoro::Task<void> OwnedPtyProcessGroup::terminate(std::chrono::milliseconds grace)
{
    if (!termination_.isStarted())
        termination_ = varnel::SharedOperation<void>(runTermination(shared_from_this(), grace));
    return termination_.future();
}

QCoro::Task<void> OwnedPtyProcessGroup::runTermination(std::shared_ptr<OwnedPtyProcessGroup> self, std::chrono::milliseconds grace)
{
    if (!self->isAlive())
        co_return;
    ::kill(-pid_t(self->id_), SIGTERM);
    const varnel::Timestamp started = self->clock_.now();
    // With a grace of 2000 ms and 20 ms between looks this sleeps about 100 times at most, and
    // stops early once the group is gone.
    while (self->isAlive() && self->clock_.now() - started < grace)
        co_await self->timers_.sleep(pollInterval);
    if (self->isAlive())
        self->kill();
}

} // namespace varnel::toolchain
