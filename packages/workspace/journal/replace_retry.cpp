/*
 * Runs replace, rename and delete as callables in one retry loop. After a failure the loop asks
 * the classifier whether to wait and run the callable again or to give up with a ReplaceFailure.
 * Exceptions other than FileSystemError leave the loop unchanged, and reading does not go through
 * it.
 */
#include "workspace/journal/replace_retry.h"

#include "base/iso_time.h"
#include "base/posix_file.h"
#include "workspace/gate/atomic_replace.h"

namespace varnel::workspace {

namespace posix = varnel::posix;

QString ReplaceRetryPolicy::toString() const
{
    return QStringLiteral("ReplaceRetryPolicy(%1 × %2)").arg(attempts).arg(varnel::formatDuration(delay));
}

QString ReplaceFailure::text() const
{
    return QStringLiteral("ReplaceFailure(%1 @ %2 after %3: %4)").arg(enumName(kind_), path_).arg(attempts_).arg(message_);
}

ReplaceFailureKind classifyReplaceFailure(const varnel::FileSystemError& error)
{
    if (error.osError() && (error.osError()->code == 16 || error.osError()->code == 26))
        return ReplaceFailureKind::transient;
    return ReplaceFailureKind::conflict;
}

QCoro::Task<void> runWithReplaceRetry(QString path, std::function<void()> operation, varnel::TimerSource& timers,
                                      ReplaceRetryPolicy policy)
{
    // The count includes the first run: the default policy allows 5 runs with 4 waits of 20 ms
    // between them, and the fifth failure throws without another wait.
    for (int attempt = 1;; ++attempt) {
        // The error is copied out of the handler because co_await is not allowed inside a catch
        // block.
        std::optional<varnel::FileSystemError> failure;
        try {
            operation();
            co_return;
        } catch (const varnel::FileSystemError& e) {
            failure = e;
        }
        if (classifyReplaceFailure(*failure) == ReplaceFailureKind::conflict) {
            const QString os = failure->osError() ? failure->osError()->message : QStringLiteral("os error 없음");
            throw ReplaceFailure(ReplaceFailureKind::conflict, path,
                                 QStringLiteral("조작할 수 없다 — %1 (%2)").arg(failure->message(), os), attempt);
        }
        // Tested after a run, so a policy of zero attempts still runs the operation once.
        if (attempt >= policy.attempts)
            throw ReplaceFailure(ReplaceFailureKind::transient, path,
                                 QStringLiteral("일시 점유가 %1회 재시도 뒤에도 풀리지 않았다").arg(attempt), attempt);
        co_await timers.sleep(policy.delay);
    }
}

QCoro::Task<void> replaceWithRetryFrom(QString file, QByteArray bytes)
{
    // The lambda refers to this coroutine's by-value parameters, which live in its frame until the
    // awaited loop ends.
    co_await runWithReplaceRetry(file, [&] { replaceFileAtomicallyNow(file, bytes); });
}

QCoro::Task<void> replaceWithRetry(QString file, QString newPath)
{
    // A failure is reported under the destination path, not the source.
    co_await runWithReplaceRetry(newPath, [&] { posix::renamePath(file, newPath); });
}

QCoro::Task<void> removeWithRetry(QString file)
{
    co_await runWithReplaceRetry(file, [&] { posix::removeFile(file); });
}

QCoro::Task<QByteArray> readFileWithRetry(QString file)
{
    co_return posix::readFile(file);
}

} // namespace varnel::workspace
