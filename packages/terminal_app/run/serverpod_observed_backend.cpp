/*
 * Reports when a server is ready by racing two sources on one completer: the ready line in the
 * output and the exit of the child process. create() starts the exit watch, so a backend should be
 * obtained through it.
 */
#include "terminal_app/run/serverpod_observed_backend.h"

#include "base/async.h"
#include "base/failures.h"

#include <QRegularExpression>

namespace varnel::terminal_app {

std::shared_ptr<ServerpodObservedBackend> ServerpodObservedBackend::create(std::shared_ptr<terminal::PtyTerminalBackend> inner)
{
    std::shared_ptr<ServerpodObservedBackend> self(new ServerpodObservedBackend(inner));
    // The coroutine receives what it needs as parameters, since a lambda's captures would be gone
    // after its first wait. It holds the inner backend but not this object.
    varnel::detach([](std::shared_ptr<terminal::PtyTerminalBackend> inner, varnel::Completer<> ready) -> QCoro::Task<void> {
        try {
            const int code = co_await inner->exitCode();
            ready.fail(std::make_exception_ptr(
                varnel::StateError(QStringLiteral("서버가 준비되기 전에 종료되었습니다 (코드 %1)").arg(code))));
        } catch (...) {
            ready.fail(std::current_exception());
        }
    }(inner, self->ready_), QStringLiteral("server exit watch"));
    return self;
}

bool ServerpodObservedBackend::isReadyLine(const QString& line)
{
    // The pattern covers the whole line: "✓ Server running." matches, "Server running. Port 8080"
    // does not.
    static const QRegularExpression ready(QStringLiteral("^\\s*(?:✓\\s*)?Server running\\.\\s*$"));
    return ready.match(line).hasMatch();
}

void ServerpodObservedBackend::observeLine(const QString& line)
{
    if (isReadyLine(line))
        ready_.complete();
}

} // namespace varnel::terminal_app
