/*
 * Adapts a pseudo-terminal handle to the text-level backend: the child's bytes leave as decoded
 * text or unchanged, and text goes in as UTF-8. Each output stream is made on first request, when
 * it subscribes to the handle, and the same object is returned afterwards. Disposal sets the flag
 * that write and resize check, then ends the child.
 */
#include "terminal/backend/pty_terminal_backend.h"

#include "base/completer.h"

namespace varnel::terminal {

QCoro::Task<std::shared_ptr<PtyTerminalBackend>> PtyTerminalBackend::start(core::ProcessLauncher& launcher,
                                                                           core::PtyLaunchRequest request,
                                                                           varnel::TimerSource* timers)
{
    auto handle = co_await launcher.startPty(std::move(request));
    co_return over(std::move(handle), timers);
}

std::shared_ptr<PtyTerminalBackend> PtyTerminalBackend::over(std::shared_ptr<core::PtyHandle> handle,
                                                             varnel::TimerSource* timers)
{
    return std::shared_ptr<PtyTerminalBackend>(
        new PtyTerminalBackend(std::move(handle), timers ? *timers : varnel::RealTimerSource::instance()));
}

std::shared_ptr<TextStream> PtyTerminalBackend::output()
{
    if (output_)
        return output_;
    output_ = std::make_shared<TextStream>();
    // Weak, because this object owns the handle and a strong capture in the handle's listener
    // could keep both alive.
    std::weak_ptr<PtyTerminalBackend> weak = weak_from_this();
    handle_->output()->listen([weak](const QByteArray& bytes) {
        // An "é" split into C3 and A9 decodes to an empty string, which the stream drops, and then
        // to the whole character.
        if (auto self = weak.lock())
            self->output_->add(self->decoder_.decode(bytes));
    });
    return output_;
}

std::shared_ptr<core::ByteStream> PtyTerminalBackend::outputBytes()
{
    if (bytes_)
        return bytes_;
    bytes_ = std::make_shared<core::ByteStream>();
    std::weak_ptr<PtyTerminalBackend> weak = weak_from_this();
    handle_->output()->listen([weak](const QByteArray& bytes) {
        if (auto self = weak.lock())
            self->bytes_->add(bytes);
    });
    return bytes_;
}

void PtyTerminalBackend::write(const QString& text)
{
    if (disposed_)
        return;
    handle_->write(text.toUtf8());
}

bool PtyTerminalBackend::resize(int columns, int rows)
{
    if (disposed_ || columns < 1 || rows < 1)
        return false;
    // The handle takes rows first, the reverse of this method's order.
    handle_->resize(rows, columns);
    return true;
}

QCoro::Task<void> PtyTerminalBackend::terminate(std::chrono::milliseconds grace)
{
    auto self = shared_from_this();
    co_await handle_->terminate(grace);
    // The code itself is not needed, only that the child is gone or the wait has given up.
    varnel::Completer<> settled;
    // Captures nothing: parameters are copied into the coroutine frame, which outlives the
    // temporary closure.
    varnel::detach([](std::shared_ptr<core::PtyHandle> handle, varnel::Completer<> done) -> QCoro::Task<void> {
        try {
            co_await handle->exitCode();
        } catch (...) {
        }
        // Also reached when the exit code fails, so that ends the wait without the full 2000 ms.
        done.complete();
    }(handle_, settled), QStringLiteral("terminal exit-code wait"));
    varnel::detach([](varnel::TimerSource& timers, varnel::Completer<> done) -> QCoro::Task<void> {
        co_await timers.sleep(exitCodeWait);
        done.complete();
    }(timers_, settled), QStringLiteral("terminal exit-code time-out"));
    co_await settled.future();
}

QCoro::Task<void> PtyTerminalBackend::dispose()
{
    if (!disposal_.isStarted()) {
        // Set before termination starts, so input is already refused while the child is ending;
        // repeated calls await the same operation.
        disposed_ = true;
        disposal_ = varnel::SharedOperation<void>(handle_->terminate());
    }
    co_await disposal_.future();
}

} // namespace varnel::terminal
