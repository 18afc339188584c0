#pragma once
// The terminal backend over a pseudo-terminal handle, which it owns. Output bytes are decoded by one
// streaming UTF-8 decoder, so a character split across reads arrives whole and malformed bytes become
// U+FFFD rather than failing; or they are passed on as they came, for an emulator that decodes.

#include "base/async.h"
#include "base/clock.h"
#include "core/contract/process_launcher.h"
#include "core/contract/pty_handle.h"
#include "terminal/backend/varnel_terminal_backend.h"

#include <QStringDecoder>

namespace varnel::terminal {

class PtyTerminalBackend final : public VarnelTerminalBackend,
                                 public std::enable_shared_from_this<PtyTerminalBackend> {
public:
    // How long `terminate` waits for the exit code once the handle's termination has finished.
    static constexpr std::chrono::milliseconds exitCodeWait{2000};

    // Failures of the launcher (PtyUnavailable, EnvironmentNotAllowed, a missing executable …) pass
    // out unchanged.
    static QCoro::Task<std::shared_ptr<PtyTerminalBackend>> start(core::ProcessLauncher& launcher,
                                                                  core::PtyLaunchRequest request,
                                                                  varnel::TimerSource* timers = nullptr);
    static std::shared_ptr<PtyTerminalBackend> over(std::shared_ptr<core::PtyHandle> handle,
                                                    varnel::TimerSource* timers = nullptr);

    qint64 pid() const { return handle_->pid(); }
    bool isDisposed() const { return disposed_; }

    std::shared_ptr<TextStream> output() override;
    std::shared_ptr<core::ByteStream> outputBytes() override;
    void write(const QString& text) override;
    bool resize(int columns, int rows) override;
    QCoro::Task<void> terminate(std::chrono::milliseconds grace) override;
    QCoro::Task<void> dispose() override;
    QCoro::Task<int> exitCode() override { return handle_->exitCode(); }

private:
    PtyTerminalBackend(std::shared_ptr<core::PtyHandle> handle, varnel::TimerSource& timers)
        : handle_(std::move(handle)), timers_(timers) {}

    std::shared_ptr<core::PtyHandle> handle_;
    varnel::TimerSource& timers_;
    bool disposed_ = false;
    std::shared_ptr<TextStream> output_;
    std::shared_ptr<core::ByteStream> bytes_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    varnel::SharedOperation<void> disposal_;
};

} // namespace varnel::terminal
