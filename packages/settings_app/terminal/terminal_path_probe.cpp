/*
 * Starts a shell that prints its PATH between two markers, gathers the output and cuts the value
 * out. Two detached coroutines race to complete one shared result, one when the shell and its
 * streams have ended and the other when the time bound passes. The caller waits for that result,
 * stops what is still running, and only then judges the exit code and the text.
 */
#include "settings_app/terminal/terminal_path_probe.h"

#include "base/async.h"
#include "base/completer.h"

#include <QStringDecoder>

namespace varnel::settings_app {

namespace {

// What the probe gathered, shared by the stream listeners and the waits.
struct Gathered {
    // Keeps its state between chunks, so a character split across two of them, such as "é" as C3
    // then A9, still decodes correctly.
    QStringDecoder decoder{QStringDecoder::Utf8};
    QString output;
    qint64 received = 0;
    std::optional<int> exitCode;
    varnel::Completer<> stdoutDone;
    varnel::Completer<> stderrDone;
};

// Outside the coroutine: capturing lambdas inside one are fragile with this compiler.
void listen(core::LaunchedProcess& child, const std::shared_ptr<Gathered>& gathered)
{
    child.stdout()->listen(
        [gathered](const QByteArray& chunk) {
            const QString text = gathered->decoder.decode(chunk);
            // Counts dropped text too, so the limit works by whole chunks. After 65000 characters
            // a chunk of 1000 makes 66000 and is dropped entirely, as is all text after it.
            gathered->received += text.size();
            if (gathered->received <= TerminalPathProbe::outputLimit)
                gathered->output += text;
        },
        [gathered] { gathered->stdoutDone.complete(); });
    // Read and thrown away: if nobody drained it, a shell with much to say on stderr could block
    // on a full pipe and never exit.
    child.stderr()->listen([](const QByteArray&) {}, [gathered] { gathered->stderrDone.complete(); });
}

QCoro::Task<void> awaitEnd(std::shared_ptr<core::LaunchedProcess> child, std::shared_ptr<Gathered> gathered,
                           varnel::Completer<bool> ended)
{
    try {
        gathered->exitCode = co_await child->exitCode();
        // Output can still be on its way after the exit, so the end counts only when both streams
        // have closed.
        co_await gathered->stdoutDone.future();
        co_await gathered->stderrDone.future();
        ended.complete(true);
    } catch (...) {
        ended.complete(false);
    }
}

QCoro::Task<void> expire(varnel::TimerSource& timers, varnel::Completer<bool> ended)
{
    co_await timers.sleep(TerminalPathProbe::bound);
    ended.complete(false);
}

} // namespace

QString TerminalPathProbe::command()
{
    // arg() fills only the numbered places and leaves %s for the shell's printf. The quotes keep a
    // PATH with spaces in one piece.
    return QStringLiteral(R"(printf "%1%s%2" "$PATH")").arg(beginMarker, endMarker);
}

std::optional<QString> TerminalPathProbe::pathBetweenMarkers(const QString& output)
{
    // Startup files may print text of their own, so whatever stands before the begin marker is
    // skipped. Without an end marker, as when output was cut at the limit, there is no result.
    const qsizetype begin = output.indexOf(beginMarker);
    if (begin < 0)
        return std::nullopt;
    const qsizetype from = begin + beginMarker.size();
    const qsizetype end = output.indexOf(endMarker, from);
    if (end < 0)
        return std::nullopt;
    return output.mid(from, end - from);
}

QCoro::Task<std::optional<QString>> TerminalPathProbe::run(std::shared_ptr<core::ProcessLauncher> launcher, QString shell,
                                                           varnel::TimerSource& timers)
{
    if (!launcher)
        co_return std::nullopt;
    core::ProcessLaunchRequest request;
    request.executable = shell;
    request.profile = core::SandboxProfile::humanTerminal;
    // Login and interactive together, because shells read different startup files for each and
    // PATH may be set in either.
    request.arguments = {QStringLiteral("-l"), QStringLiteral("-i"), QStringLiteral("-c"), command()};
    request.environment.set(QStringLiteral("SHELL"), shell);
    request.ownSession = true;
    std::shared_ptr<core::LaunchedProcess> child;
    try {
        child = co_await launcher->start(std::move(request));
    } catch (...) {
        co_return std::nullopt;
    }
    const auto gathered = std::make_shared<Gathered>();
    // A startup file that asks for input gets end-of-file at once instead of waiting out the
    // bound.
    child->stdin().close();
    listen(*child, gathered);
    varnel::Completer<bool> ended;
    varnel::detach(awaitEnd(child, gathered, ended), QStringLiteral("the terminal shell's end"));
    if (!ended.isCompleted())
        varnel::detach(expire(timers, ended), QStringLiteral("the terminal shell's bound"));
    const bool finished = co_await ended.future();
    if (!gathered->exitCode)
        child->kill();
    child->stdout()->cancel();
    child->stderr()->cancel();
    // Streams cut off by the cancel never report their end; the wait on them ends here.
    gathered->stdoutDone.complete();
    gathered->stderrDone.complete();
    // An empty optional also compares unequal to 0, so a missing exit code is refused like a
    // failing one.
    if (!finished || gathered->exitCode != 0)
        co_return std::nullopt;
    const std::optional<QString> path = pathBetweenMarkers(gathered->output);
    // An environment value cannot hold a NUL, so text containing one is not a usable PATH.
    if (!path || path->isEmpty() || path->contains(QChar(0)))
        co_return std::nullopt;
    co_return path;
}

} // namespace varnel::settings_app
