#pragma once
// One pseudo-terminal child seen through the PtyHandle operations, directly over the primitive.
// Its `terminate` signals the child only; the process group is ManagedPtyHandle's business.

#include "base/clock.h"
#include "core/contract/pty_handle.h"
#include "toolchain/pty/pty_process.h"

#include <memory>

namespace varnel::toolchain {

class NativePtyHandle final : public core::PtyHandle {
public:
    NativePtyHandle(std::shared_ptr<PtyProcess> process, varnel::TimerSource& timers);

    qint64 pid() const override { return process_->pid(); }
    std::shared_ptr<core::ByteStream> output() override { return process_->output(); }
    void write(const QByteArray& bytes) override { process_->write(bytes); }
    void resize(int rows, int columns) override { process_->resize(rows, columns); }
    // SIGHUP, then SIGKILL when the child has not exited within the grace.
    QCoro::Task<void> terminate(std::chrono::milliseconds grace = defaultGrace) override;
    QCoro::Task<int> exitCode() override { return process_->exitCode(); }

private:
    std::shared_ptr<PtyProcess> process_;
    varnel::TimerSource& timers_;
};

} // namespace varnel::toolchain
