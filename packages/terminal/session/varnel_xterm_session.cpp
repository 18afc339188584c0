/*
 * Joins a child process to a terminal emulator. Bytes from the backend's stream pass through feed
 * into the emulator and raise screenChanged, while the emulator's callbacks send replies and sizes
 * to the backend and titles to the session. A detached coroutine waits for the exit code and hands
 * it to exitStep if the session still exists. These paths share disposed_: once it is set, late
 * bytes, titles and exit codes are dropped.
 */
#include "terminal/session/varnel_xterm_session.h"

#include <QPointer>

namespace varnel::terminal {

VarnelXtermSession::VarnelXtermSession(std::shared_ptr<VarnelTerminalBackend> backend, int maxLines, QObject* parent)
    : QObject(parent), backend_(std::move(backend))
{
    TerminalEmulator::Callbacks callbacks;
    // The backend is shared into the callback so a reply produced while the session is being
    // destroyed cannot reach a freed object.
    callbacks.output = [backend = backend_](const QString& text) { backend->write(text); };
    callbacks.resize = [backend = backend_](int columns, int rows, int, int) { backend->resize(columns, rows); };
    // title_ starts without a value, which equals no string, so even an empty first title is
    // announced, while a repeated one is not.
    callbacks.titleChange = [this](const QString& text) {
        if (disposed_ || title_ == text)
            return;
        title_ = text;
        emit titleChanged();
    };
    terminal_ = std::make_unique<TerminalEmulator>(maxLines, std::move(callbacks));
    bindQueries();

    // Bytes as the child wrote them: the emulator decodes UTF-8 itself.
    output_ = backend_->outputBytes();
    output_->listen([this](const QByteArray& bytes) { feed(bytes); });
    varnel::detach(watchExit(QPointer<VarnelXtermSession>(this), backend_), QStringLiteral("terminal exit watch"));
}

VarnelXtermSession::~VarnelXtermSession()
{
    output_->cancel();
    if (!disposed_) {
        // An owner that drops a live session still ends its child.
        disposed_ = true;
        varnel::detach(backend_->dispose(), QStringLiteral("terminal backend disposal"));
    }
}

void VarnelXtermSession::bindQueries()
{
    terminal_->setQueryHandlers(
        [this](int selector, std::optional<int> index) { return theme_.answerColorQuery(selector, index); },
        [this] { return theme_.brightness(); });
}

void VarnelXtermSession::feed(QByteArrayView bytes)
{
    if (disposed_)
        return;
    terminal_->write(bytes);
    emit screenChanged();
}

void VarnelXtermSession::writeNotice(const QString& text)
{
    if (disposed_)
        return;
    feed(QByteArray("\r\n\033[2m" + text.toUtf8() + "\033[0m\r\n"));
}

void VarnelXtermSession::exitStep(int code)
{
    if (disposed_)
        return;
    writeNotice(QStringLiteral("[프로세스 종료 · 코드 %1]").arg(code));
    exitCode_ = code;
    emit exitCodeChanged();
}

// Static, with both objects as arguments: the shared pointer keeps the backend alive through the
// wait, and the QPointer turns null if the session is destroyed meanwhile. A failed wait is passed
// on as code -1.
QCoro::Task<void> VarnelXtermSession::watchExit(QPointer<VarnelXtermSession> self,
                                                std::shared_ptr<VarnelTerminalBackend> backend)
{
    int code = -1;
    try {
        code = co_await backend->exitCode();
    } catch (...) {
        code = -1;
    }
    if (self)
        self->exitStep(code);
}

QCoro::Task<void> VarnelXtermSession::terminate(std::chrono::milliseconds grace)
{
    if (disposed_ || exitCode_)
        co_return;
    // The local copy holds the backend across both waits; no member is read after the first one.
    auto backend = backend_;
    co_await backend->terminate(grace);
    try {
        co_await backend->exitCode();
    } catch (...) {
    }
}

QCoro::Task<void> VarnelXtermSession::dispose()
{
    // Later calls await the operation the first one started. disposed_ is set before the backend
    // is told to end, so an exit that follows writes no notice and leaves exitCode_ unset.
    if (!disposal_.isStarted()) {
        disposed_ = true;
        output_->cancel();
        disposal_ = varnel::SharedOperation<void>(backend_->dispose());
    }
    co_await disposal_.future();
}

void VarnelXtermSession::updateTheme(const VarnelXtermTheme& theme)
{
    theme_ = theme;
    bindQueries();
    emit screenChanged();
}

} // namespace varnel::terminal
