#pragma once
// Bounded retries for the gate's file mutations: a file the OS reports as momentarily busy is tried
// again; every other file-system failure becomes one ReplaceFailure at once.

#include "base/clock.h"
#include "base/enum_text.h"
#include "base/failures.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>

namespace varnel::workspace {

struct ReplaceRetryPolicy {
    int attempts = 5;
    std::chrono::milliseconds delay{20};
    QString toString() const;
    bool operator==(const ReplaceRetryPolicy&) const = default;
};

VARNEL_ENUM(ReplaceFailureKind, transient, conflict)

class ReplaceFailure : public varnel::VarnelError {
public:
    ReplaceFailure(ReplaceFailureKind kind, QString path, QString message, int attempts)
        : kind_(kind), path_(std::move(path)), message_(std::move(message)), attempts_(attempts) {}
    ReplaceFailureKind kind() const { return kind_; }
    const QString& path() const { return path_; }
    const QString& message() const { return message_; }
    int attempts() const { return attempts_; }
    QString text() const override;

private:
    ReplaceFailureKind kind_;
    QString path_, message_;
    int attempts_;
};

// OS codes 16 (busy) and 26 (text file busy) are transient; all else, or no OS code, is a conflict.
ReplaceFailureKind classifyReplaceFailure(const varnel::FileSystemError& error);

// Runs `operation` under the retry loop; `path` is the path reported in a failure.
QCoro::Task<void> runWithReplaceRetry(QString path, std::function<void()> operation,
                                      varnel::TimerSource& timers = varnel::RealTimerSource::instance(),
                                      ReplaceRetryPolicy policy = {});

QCoro::Task<void> replaceWithRetryFrom(QString file, QByteArray bytes);
// Renames `file` to `newPath`; the destination folder must exist.
QCoro::Task<void> replaceWithRetry(QString file, QString newPath);
// Deletes the file when it exists; an absent file is success.
QCoro::Task<void> removeWithRetry(QString file);
// Reads the whole file once; errors pass unchanged.
QCoro::Task<QByteArray> readFileWithRetry(QString file);

} // namespace varnel::workspace
