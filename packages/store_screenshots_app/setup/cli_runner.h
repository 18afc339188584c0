#pragma once
// Short command-line calls of the store-screenshots feature (the coding tool, simulators, devices,
// `which`): uncontained launches on the person's behalf with no variables of their own, a time
// limit on the injected timers, and bounded output. The launcher is asked for anew on every call,
// so a replaced launcher is used from the next call on.

#include "base/clock.h"
#include "base/failures.h"
#include "core/contract/process_launcher.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::store_screenshots_app {

using LauncherSource = std::function<std::shared_ptr<core::ProcessLauncher>()>;

struct CliRunOptions {
    std::optional<QString> workingDirectory;
    std::chrono::milliseconds timeout{20000};
    // Every decoded chunk of either stream, before it is kept (or cut).
    std::function<void(const QString&)> onOutput;
};

// A tool call that ran but failed, with the Korean text the page shows as it is.
class CliFailure : public VarnelError {
public:
    explicit CliFailure(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }
    QString text() const override { return message_; }

private:
    QString message_;
};

// The text a person is shown for a failure: the message alone for the feature's own Korean
// failures and time-outs, the failure's text for anything else.
QString shownFailureText(std::exception_ptr error);

class CliRunner {
public:
    static constexpr std::chrono::milliseconds bytesTimeout{30000};
    static constexpr std::chrono::milliseconds whichTimeout{10000};
    // UTF-16 code units kept of each output stream.
    static constexpr qsizetype textLimit = 1048576;
    // Bytes of standard output that `bytes` accepts (64 MiB).
    static constexpr qsizetype bytesLimit = 67108864;

    using RunOptions = CliRunOptions;

    explicit CliRunner(LauncherSource launcher, varnel::TimerSource* timers = nullptr,
                       std::function<bool(const QString&)> fileExists = {});

    // Fails with TimeoutError ("<executable> 이 <n>초 동안 끝나지 않아 멈췄습니다.") after killing a
    // child that outlives its time, with CliFailure when its streams are not connected, and as the
    // launcher fails when it cannot start. A non-zero exit is a result.
    QCoro::Task<core::ProcessRunResult> run(QString executable, QList<QString> arguments, RunOptions options = {}) const;
    // Standard output undecoded; a non-zero exit fails with the trimmed error text (or "종료 코드 <n>"),
    // output past the limit with "출력이 너무 큽니다.".
    QCoro::Task<QByteArray> bytes(QString executable, QList<QString> arguments) const;
    // A name with a path separator when that file exists; otherwise what `which` prints first. None
    // on any failure.
    QCoro::Task<std::optional<QString>> which(QString name) const;

private:
    LauncherSource launcher_;
    varnel::TimerSource& timers_;
    std::function<bool(const QString&)> fileExists_;
};

} // namespace varnel::store_screenshots_app
