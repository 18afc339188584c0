/*
 * Runs a child process to its end under a time limit and turns what it prints into text, raw bytes
 * or a resolved path. `run` and `bytes` each build chunk handlers over a shared record and pass
 * them with a launch request to `runToEnd`, which attaches them, closes the child's input, races
 * its exit against a timer and then waits for both streams to end. `which` is a thin layer over
 * `run` that turns failures into an empty answer. The shared record belongs to the handlers as
 * well as the caller, because a killed child can still deliver chunks after the call has failed.
 */
#include "store_screenshots_app/setup/cli_runner.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/failure_kinds.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace varnel::store_screenshots_app {

namespace {

// An absent working directory is passed on as absent, so the launcher decides where the child
// starts.
core::ProcessLaunchRequest requestFor(QString executable, QList<QString> arguments, std::optional<QString> workingDirectory)
{
    core::ProcessLaunchRequest request;
    request.executable = std::move(executable);
    request.profile = core::SandboxProfile::humanTerminal;
    request.arguments = std::move(arguments);
    request.workingDirectory = std::move(workingDirectory);
    request.terminal = false;
    return request;
}

// Appends what still fits and drops the rest without failing. With 1048570 units kept, a chunk of
// 10 adds its first 6; later chunks add nothing.
void keepWithin(QString& buffer, const QString& chunk)
{
    if (buffer.size() < CliRunner::textLimit)
        buffer += QStringView(chunk).left(CliRunner::textLimit - buffer.size());
}

// Completes with the exit code, or none when the time ran out first. The child and the timer may
// both go on afterwards; their late answers find the result already settled.
QCoro::Task<std::optional<int>> exitWithin(std::shared_ptr<core::LaunchedProcess> process, varnel::TimerSource& timers,
                                           std::chrono::milliseconds timeout)
{
    varnel::Completer<std::optional<int>> outcome;
    // The lambdas capture nothing and take everything as parameters: a coroutine copies its
    // parameters into its own frame, whereas captures would die with the temporary lambda at the
    // end of this statement.
    varnel::detach([](std::shared_ptr<core::LaunchedProcess> child, varnel::Completer<std::optional<int>> done) -> QCoro::Task<void> {
        int code = co_await child->exitCode();
        done.complete(code);
    }(process, outcome), QStringLiteral("tool exit"));
    varnel::detach([](varnel::TimerSource& source, std::chrono::milliseconds limit,
                      varnel::Completer<std::optional<int>> done) -> QCoro::Task<void> {
        co_await source.sleep(limit);
        done.complete(std::nullopt);
    }(timers, timeout, outcome), QStringLiteral("tool time-out"));
    std::optional<int> code;
    code = co_await outcome.future();
    co_return code;
}

// The child is killed before the throw, so a time-out does not leave it running. Seconds are cut
// to whole ones for the message: 20000 ms reads as 20, and 1500 ms would read as 1.
int exitOrTimeOut(std::optional<int> code, core::LaunchedProcess& process, const QString& executable,
                  std::chrono::milliseconds timeout)
{
    if (code)
        return *code;
    process.kill();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout).count();
    throw varnel::TimeoutError(executable + QStringLiteral(" 이 ") + QString::number(seconds)
                               + QStringLiteral("초 동안 끝나지 않아 멈췄습니다."));
}

// A failed close is ignored, since the exit code and the streams still decide how the call ends.
void closeInput(core::LaunchedProcess& process)
{
    try {
        process.stdin().close();
    } catch (...) {
    }
}

// Both handlers are moved into the stream listeners, so whatever they write to must be owned by
// them and not by the calling frame.
struct Streams {
    std::function<void(const QByteArray&)> onOut;
    std::function<void(const QByteArray&)> onErr;
};

// Starts the child, hands every chunk of its streams on, closes its input and gives its exit code
// once both streams have ended; kills it and fails when the time runs out first. Takes what it needs
// by value: the runner may go while the child runs (the timers outlive every runner).
QCoro::Task<int> runToEnd(std::shared_ptr<core::ProcessLauncher> launcher, varnel::TimerSource& timers,
                          core::ProcessLaunchRequest request, std::chrono::milliseconds timeout, Streams streams)
{
    // Copied before the request is moved away, because the time-out message still needs the name.
    const QString executable = request.executable;
    std::shared_ptr<core::LaunchedProcess> process;
    process = co_await launcher->start(std::move(request));
    const std::shared_ptr<core::ByteStream> out = process->stdout();
    const std::shared_ptr<core::ByteStream> err = process->stderr();
    // A child whose output cannot be read is of no use here, so it is stopped and not left to run
    // unattended.
    if (!out || !err) {
        process->kill();
        throw CliFailure(QStringLiteral("stdio is not connected"));
    }
    varnel::Completer<> outDone;
    varnel::Completer<> errDone;
    // Both listeners are attached before the input is closed, so a child that answers on end of
    // input already has its readers.
    out->listen(std::move(streams.onOut), [outDone]() mutable { outDone.complete(); });
    err->listen(std::move(streams.onErr), [errDone]() mutable { errDone.complete(); });
    closeInput(*process);
    std::optional<int> code;
    code = co_await exitWithin(process, timers, timeout);
    // On a time-out this throws, which skips the waits below for the streams of a killed child.
    const int exitCode = exitOrTimeOut(code, *process, executable, timeout);
    // The exit can be reported before the last chunks arrive; without these two waits the caller
    // could read a record with its tail missing.
    co_await outDone.future();
    co_await errDone.future();
    co_return exitCode;
}

} // namespace

// The argument must hold an exception, because rethrowing a null pointer is undefined. The
// time-out handler stands first so that the wider handler below cannot take its place.
QString shownFailureText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const varnel::TimeoutError& timeout) {
        return timeout.message();
    } catch (const std::exception& other) {
        return varnel::errorText(other);
    } catch (...) {
        return varnel::currentExceptionText(std::current_exception());
    }
}

// A null `timers` selects the real clock. The source is kept by reference, so one passed in must
// outlive the runner. The default file test accepts regular files, not folders.
CliRunner::CliRunner(LauncherSource launcher, varnel::TimerSource* timers, std::function<bool(const QString&)> fileExists)
    : launcher_(std::move(launcher)), timers_(timers ? *timers : varnel::RealTimerSource::instance()),
      fileExists_(fileExists ? std::move(fileExists) : [](const QString& path) { return QFileInfo(path).isFile(); })
{
}

QCoro::Task<core::ProcessRunResult> CliRunner::run(QString executable, QList<QString> arguments, RunOptions options) const
{
    // Each stream has its own decoder because a decoder remembers an unfinished character. If "한"
    // (ED 95 9C) arrives as ED 95 and then 9C, the first chunk holds back its bytes and the second
    // completes the character; one shared decoder would mix the two streams.
    struct Collected {
        QStringDecoder outDecoder{QStringDecoder::Utf8};
        QStringDecoder errDecoder{QStringDecoder::Utf8};
        core::ProcessRunResult result;
    };
    auto collected = std::make_shared<Collected>();
    const auto onOutput = options.onOutput;
    Streams streams{
        .onOut =
            [collected, onOutput](const QByteArray& chunk) {
                const QString text = collected->outDecoder.decode(chunk);
                if (onOutput)
                    onOutput(text);
                keepWithin(collected->result.stdout, text);
            },
        .onErr =
            [collected, onOutput](const QByteArray& chunk) {
                const QString text = collected->errDecoder.decode(chunk);
                if (onOutput)
                    onOutput(text);
                keepWithin(collected->result.stderr, text);
            },
    };
    core::ProcessLaunchRequest request = requestFor(executable, std::move(arguments), options.workingDirectory);
    const std::shared_ptr<core::ProcessLauncher> launcher = launcher_();
    int exitCode = 0;
    exitCode = co_await runToEnd(launcher, timers_, std::move(request), options.timeout, std::move(streams));
    collected->result.exitCode = exitCode;
    co_return collected->result;
}

QCoro::Task<QByteArray> CliRunner::bytes(QString executable, QList<QString> arguments) const
{
    struct Collected {
        QByteArray bytes;
        bool tooLarge = false;
        QStringDecoder errDecoder{QStringDecoder::Utf8};
        QString errors;
    };
    auto collected = std::make_shared<Collected>();
    Streams streams{
        .onOut =
            [collected](const QByteArray& chunk) {
                // The sum is tested before appending, so output of exactly `bytesLimit` is
                // accepted and one byte more is refused. The flag has to stick: after the clear, a
                // small later chunk would fit again and a fragment would pass for the whole
                // output.
                if (collected->tooLarge || collected->bytes.size() + chunk.size() > bytesLimit) {
                    // Nothing more is kept once the output is known to be refused.
                    collected->tooLarge = true;
                    collected->bytes.clear();
                    return;
                }
                collected->bytes += chunk;
            },
        .onErr = [collected](const QByteArray& chunk) { keepWithin(collected->errors, collected->errDecoder.decode(chunk)); },
    };
    core::ProcessLaunchRequest request = requestFor(executable, std::move(arguments), std::nullopt);
    const std::shared_ptr<core::ProcessLauncher> launcher = launcher_();
    int exitCode = 0;
    exitCode = co_await runToEnd(launcher, timers_, std::move(request), bytesTimeout, std::move(streams));
    // The exit code is judged before the size, so a tool that both fails and prints too much is
    // reported with its own error text.
    if (exitCode != 0) {
        const QString errors = collected->errors.trimmed();
        throw CliFailure(errors.isEmpty() ? QStringLiteral("종료 코드 ") + QString::number(exitCode) : errors);
    }
    if (collected->tooLarge)
        throw CliFailure(QStringLiteral("출력이 너무 큽니다."));
    co_return collected->bytes;
}

QCoro::Task<std::optional<QString>> CliRunner::which(QString name) const
{
    // A path is tested directly and returned as given, without starting a process.
    if (name.contains(u'/') || name.contains(u'\\'))
        co_return fileExists_(name) ? std::optional<QString>(name) : std::nullopt;
    try {
        core::ProcessRunResult result;
        const QString which = QStringLiteral("which");
        const QList<QString> arguments{name};
        RunOptions options;
        options.timeout = whichTimeout;
        result = co_await run(which, arguments, std::move(options));
        if (result.exitCode != 0)
            co_return std::nullopt;
        // Blank lines are passed over, so "\n/usr/bin/adb\n" gives "/usr/bin/adb". A zero exit
        // with nothing printed falls through to none.
        for (const QString& line : result.stdout.split(u'\n')) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                co_return trimmed;
        }
    } catch (...) {
    }
    co_return std::nullopt;
}

} // namespace varnel::store_screenshots_app
