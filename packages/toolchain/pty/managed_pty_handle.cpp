/*
 * Joins a child's terminal handle with the cleanup of the process group it leads. The group is
 * looked for at creation, on the next loop turn, with each output chunk and before termination,
 * until it is found or the child has exited. One coroutine waits for the exit and another carries
 * out terminate; both finish with the group's own termination when a group was captured.
 */
#include "toolchain/pty/managed_pty_handle.h"

#include <QTimer>

namespace varnel::toolchain {

std::shared_ptr<ManagedPtyHandle> ManagedPtyHandle::create(std::shared_ptr<core::PtyHandle> inner, varnel::Clock& clock,
                                                           varnel::TimerSource& timers)
{
    std::shared_ptr<ManagedPtyHandle> handle(new ManagedPtyHandle(std::move(inner), clock, timers));
    handle->captureGroup();
    // A spawner may report the pid before the child has its own group; look once more.
    QTimer::singleShot(0, [weak = std::weak_ptr<ManagedPtyHandle>(handle)] {
        if (auto self = weak.lock())
            self->captureGroup();
    });
    // The coroutine keeps its own reference, so the handle lives until the child has exited and
    // its group is dealt with, even if callers drop it.
    handle->exit_ = varnel::SharedOperation<int>(watchExit(handle));
    return handle;
}

void ManagedPtyHandle::captureGroup()
{
    // After the exit the system may give the pid to another process, so no group is taken from it
    // any more.
    if (!exited_ && !group_)
        group_ = OwnedPtyProcessGroup::capture(inner_->pid(), clock_, timers_);
}

QCoro::Task<int> ManagedPtyHandle::watchExit(std::shared_ptr<ManagedPtyHandle> self)
{
    const int code = co_await self->inner_->exitCode();
    self->exited_ = true;
    if (self->group_)
        co_await self->group_->terminate();
    co_return code;
}

std::shared_ptr<core::ByteStream> ManagedPtyHandle::output()
{
    if (output_)
        return output_;
    output_ = std::make_shared<core::ByteStream>();
    // Weak references, so listening to the inner stream keeps neither the handle nor the outer
    // stream alive.
    std::weak_ptr<ManagedPtyHandle> weak = shared_from_this();
    std::weak_ptr<core::ByteStream> out = output_;
    inner_->output()->listen(
        [weak, out](const QByteArray& chunk) {
            if (auto self = weak.lock())
                self->captureGroup();
            if (auto stream = out.lock())
                stream->add(chunk);
        },
        [out] {
            if (auto stream = out.lock())
                stream->close();
        });
    return output_;
}

QCoro::Task<void> ManagedPtyHandle::terminate(std::chrono::milliseconds grace)
{
    if (!termination_.isStarted())
        termination_ = varnel::SharedOperation<void>(runTermination(shared_from_this(), grace));
    return termination_.future();
}

QCoro::Task<void> ManagedPtyHandle::runTermination(std::shared_ptr<ManagedPtyHandle> self, std::chrono::milliseconds grace)
{
    self->captureGroup();
    if (!self->exited_)
        co_await self->inner_->terminate(grace);
    if (self->group_)
        co_await self->group_->terminate(grace);
}

} // namespace varnel::toolchain
