#pragma once
// The PtyHandle callers get: the child plus its process group. When the child exits, whatever it
// left running in its group is terminated before the exit code is delivered, whether or not anybody
// reads the code. `terminate` ends the child (SIGHUP, then SIGKILL) and then its group (SIGTERM, then
// SIGKILL); it runs once, and so does the group's termination, which the exit path shares.

#include "base/async.h"
#include "base/clock.h"
#include "core/contract/pty_handle.h"
#include "toolchain/pty/native_pty_handle.h"
#include "toolchain/pty/owned_pty_process_group.h"

#include <memory>

namespace varnel::toolchain {

class ManagedPtyHandle final : public core::PtyHandle, public std::enable_shared_from_this<ManagedPtyHandle> {
public:
    static std::shared_ptr<ManagedPtyHandle> create(std::shared_ptr<core::PtyHandle> inner, varnel::Clock& clock,
                                                    varnel::TimerSource& timers);

    qint64 pid() const override { return inner_->pid(); }
    std::shared_ptr<core::ByteStream> output() override;
    void write(const QByteArray& bytes) override { inner_->write(bytes); }
    void resize(int rows, int columns) override { inner_->resize(rows, columns); }
    QCoro::Task<void> terminate(std::chrono::milliseconds grace = defaultGrace) override;
    QCoro::Task<int> exitCode() override { return exit_.future(); }

    // The captured group, if any (for inspection).
    std::shared_ptr<OwnedPtyProcessGroup> group() const { return group_; }

private:
    ManagedPtyHandle(std::shared_ptr<core::PtyHandle> inner, varnel::Clock& clock, varnel::TimerSource& timers)
        : inner_(std::move(inner)), clock_(clock), timers_(timers) {}
    void captureGroup();
    static QCoro::Task<int> watchExit(std::shared_ptr<ManagedPtyHandle> self);
    static QCoro::Task<void> runTermination(std::shared_ptr<ManagedPtyHandle> self, std::chrono::milliseconds grace);

    std::shared_ptr<core::PtyHandle> inner_;
    varnel::Clock& clock_;
    varnel::TimerSource& timers_;
    std::shared_ptr<OwnedPtyProcessGroup> group_;
    bool exited_ = false;
    varnel::SharedOperation<void> termination_;
    varnel::SharedOperation<int> exit_;
    std::shared_ptr<core::ByteStream> output_;
};

} // namespace varnel::toolchain
