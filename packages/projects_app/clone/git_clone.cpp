#include "projects_app/clone/git_clone.h"

#include "base/completer.h"
#include "base/failures.h"

#include <ostream>

namespace varnel::projects_app {

void PrintTo(const GitCloneSucceeded&, std::ostream* out)
{
    *out << "GitCloneSucceeded";
}

void PrintTo(const GitCloneFailed& result, std::ostream* out)
{
    *out << "GitCloneFailed(" << result.exitCode << ", " << result.lastLine.value_or(QStringLiteral("none")).toStdString() << ")";
}

void PrintTo(const GitCloneLaunchFailed& result, std::ostream* out)
{
    *out << "GitCloneLaunchFailed(" << result.message.toStdString() << ")";
}

QStringList CloneOutputLines::add(const QByteArray& chunk)
{
    return take(decoder_.decode(chunk));
}

QStringList CloneOutputLines::finish()
{
    QStringList lines;
    const QString rest = pending_.trimmed();
    if (!rest.isEmpty())
        lines.append(rest);
    pending_.clear();
    return lines;
}

QStringList CloneOutputLines::take(const QString& text)
{
    QStringList lines;
    for (const QChar c : text) {
        const bool lineFeed = c == u'\n';
        // The LF of a CR LF ends nothing more: the CR already ended the line.
        if (lineFeed && afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            continue;
        }
        afterCarriageReturn_ = c == u'\r';
        if (lineFeed || afterCarriageReturn_) {
            const QString line = pending_.trimmed();
            if (!line.isEmpty())
                lines.append(line);
            pending_.clear();
            continue;
        }
        pending_.append(c);
    }
    return lines;
}

core::ProcessLaunchRequest GitClone::requestFor(const QString& destination, const QString& url)
{
    core::ProcessLaunchRequest request{
        .executable = QStringLiteral("git"),
        .profile = core::SandboxProfile::humanTerminal,
        // The address is the person's text: after "--" git reads it as an address even when it
        // starts with a dash; it reaches git as one argument, never through a shell.
        .arguments = {QStringLiteral("clone"), QStringLiteral("--progress"), QStringLiteral("--"), url, destination},
    };
    // Standard input is closed, but git would still ask for a user name or passphrase on the
    // controlling terminal a program started from a shell has, where nobody sees it, and wait there.
    // Without the prompt it fails at once with its own message (a desktop askpass still asks).
    request.environment.set(QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    // git leaves its transport helper running when it is told to stop, and that helper waits on the
    // server for as long as the server keeps silent. In a group of its own, stopping the clone ends
    // git and its helpers together.
    request.ownSession = true;
    return request;
}

QCoro::Task<GitCloneResult> GitClone::run(QString destination, OnProgress onProgress, OnStarted onStarted, QString url)
{
    std::shared_ptr<core::LaunchedProcess> process;
    try {
        if (!launcher_)
            throw StateError(QStringLiteral("no process launcher"));
        QCoro::Task<std::shared_ptr<core::LaunchedProcess>> starting = launcher_->start(requestFor(destination, url));
        process = co_await std::move(starting);
    } catch (...) {
        co_return GitCloneLaunchFailed{currentExceptionText(std::current_exception())};
    }
    if (onStarted)
        onStarted(process);

    struct Reading {
        CloneOutputLines lines;
        std::optional<QString> lastLine;
        OnProgress onProgress;
        void take(const QStringList& lines)
        {
            for (const QString& line : lines) {
                lastLine = line;
                if (!onProgress)
                    continue;
                if (const std::optional<GitCloneProgress> progress = GitCloneProgress::parse(line))
                    onProgress(*progress);
            }
        }
    };
    auto reading = std::make_shared<Reading>();
    reading->onProgress = std::move(onProgress);
    auto outputEnded = std::make_shared<Completer<>>();
    auto errorsEnded = std::make_shared<Completer<>>();
    process->stdout()->listen([](const QByteArray&) {}, [outputEnded] { outputEnded->complete(); });
    process->stderr()->listen([reading](const QByteArray& chunk) { reading->take(reading->lines.add(chunk)); },
                              [reading, errorsEnded] {
                                  reading->take(reading->lines.finish());
                                  errorsEnded->complete();
                              });
    try {
        process->stdin().close();
    } catch (...) {
    }
    QCoro::Task<int> exiting = process->exitCode();
    const int exitCode = co_await std::move(exiting);
    QCoro::Task<void> outputEnd = outputEnded->future();
    co_await std::move(outputEnd);
    QCoro::Task<void> errorsEnd = errorsEnded->future();
    co_await std::move(errorsEnd);
    // Nothing reaches the caller's callback once the result is out.
    reading->onProgress = {};
    if (exitCode == 0)
        co_return GitCloneSucceeded{};
    co_return GitCloneFailed{exitCode, reading->lastLine};
}

} // namespace varnel::projects_app
