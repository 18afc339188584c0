/*
 * Reports when a server run is ready by settling ready_ from three sides: observe completes it on
 * the running line, the coroutine started in create fails it when the process ends, and
 * cancelStart fails it on terminate or dispose.
 */
#include "runner/preview/serverpod_observed_backend.h"

#include "base/async.h"
#include "base/failures.h"

#include <QRegularExpression>

namespace varnel::runner {

std::shared_ptr<ServerpodObservedBackend> ServerpodObservedBackend::create(std::shared_ptr<terminal::VarnelTerminalBackend> backend)
{
    std::shared_ptr<ServerpodObservedBackend> self(new ServerpodObservedBackend(backend));
    // The coroutine is given the wrapped backend and the completer but not self, so waiting for
    // the exit does not keep this object alive.
    varnel::detach([](std::shared_ptr<terminal::VarnelTerminalBackend> backend, varnel::Completer<> ready) -> QCoro::Task<void> {
        try {
            const int code = co_await backend->exitCode();
            ready.fail(std::make_exception_ptr(
                varnel::StateError(QStringLiteral("서버가 준비되기 전에 종료되었습니다 (코드 %1)").arg(code))));
        } catch (...) {
            ready.fail(std::current_exception());
        }
    }(backend, self->ready_), QStringLiteral("server exit watch"));
    return self;
}

void ServerpodObservedBackend::observe(const QString& chunk)
{
    if (ready_.isCompleted())
        return;
    // The line must hold nothing else but an optional check mark and spaces: "✓ Server running."
    // matches, "Server running. Port 80" does not.
    static const QRegularExpression running(QStringLiteral("^\\s*(?:✓\\s*)?Server running\\.\\s*$"));
    bool seen = false;
    QString storage;
    lines_.add(chunk, [&](QStringView line) {
        const QStringView text = withoutAnsi(line, storage);
        // The plain text search comes first so that the regular expression runs only on likely
        // lines, and neither runs after a match.
        seen = seen || (text.contains(u"Server running.") && running.match(text).hasMatch());
    });
    if (seen)
        ready_.complete();
}

void ServerpodObservedBackend::cancelStart()
{
    ready_.fail(std::make_exception_ptr(varnel::StateError(QStringLiteral("서버 시작이 취소되었습니다"))));
}

QCoro::Task<void> ServerpodObservedBackend::terminate(std::chrono::milliseconds grace)
{
    cancelStart();
    return backend()->terminate(grace);
}

QCoro::Task<void> ServerpodObservedBackend::dispose()
{
    cancelStart();
    return backend()->dispose();
}

} // namespace varnel::runner
