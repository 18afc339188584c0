/*
 * Reduces two probes for an executable to three answers: found, missing or unknown. `unmetReason`
 * asks `isOnPath`, which runs `which` and, unless that says yes, goes on to the login shell.
 * Exceptions from the launcher become the unknown answer. The login shell probe runs detached and
 * races a timer, with one completer shared between them.
 */
#include "runner/targets/run_prerequisite_check.h"

#include "base/async.h"
#include "base/completer.h"
#include "toolchain/launcher/posix_login_shell.h"

namespace varnel::runner {

namespace {

core::ProcessLaunchRequest probe(QString executable, QList<QString> arguments, const core::EnvironmentMap& environment)
{
    core::ProcessLaunchRequest request;
    request.executable = std::move(executable);
    request.profile = core::SandboxProfile::humanTerminal;
    request.arguments = std::move(arguments);
    request.terminal = false;
    request.environment = environment;
    return request;
}

// Makes the shell look the name up as one literal word, whatever special characters it holds.
QString singleQuoted(QString text)
{
    return u'\'' + text.replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
}

} // namespace

// A null `timers` selects the shared real clock. A given source is kept by reference and must
// outlive this object and its running sleeps.
RunPrerequisiteCheck::RunPrerequisiteCheck(std::shared_ptr<core::ProcessLauncher> launcher,
                                           std::shared_ptr<const toolchain::LoginShell> shell, core::EnvironmentMap environment,
                                           varnel::TimerSource* timers, std::chrono::milliseconds timeout)
    : launcher_(std::move(launcher)), shell_(std::move(shell)), environment_(std::move(environment)),
      timers_(timers ? *timers : varnel::RealTimerSource::instance()), timeout_(timeout)
{
}

// Exit code 0 means found and 1 means missing. Another code, such as 2, or a failed launch says
// nothing about the executable and gives no answer.
QCoro::Task<std::optional<bool>> RunPrerequisiteCheck::which(QString executable) const
{
    const QString which = QStringLiteral("which");
    const QList<QString> arguments{executable};
    core::ProcessLaunchRequest request = probe(which, arguments, environment_);
    try {
        core::ProcessRunResult result;
        result = co_await launcher_->run(std::move(request));
        if (result.exitCode == 0)
            co_return true;
        if (result.exitCode == 1)
            co_return false;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<bool>> RunPrerequisiteCheck::askLoginShell(QString executable) const
{
    // The cast also gives null for an empty `shell_`, so having no shell and having another kind
    // of shell both end without an answer.
    const auto* posix = dynamic_cast<const toolchain::PosixLoginShell*>(shell_.get());
    if (!posix)
        co_return std::nullopt;
    // `-l` makes it a login shell, which reads the user's profile and so sees the PATH set there.
    const QList<QString> arguments = QList<QString>{QStringLiteral("-l")}
        + posix->commandArguments(QStringLiteral("command -v ") + singleQuoted(executable));
    // Whichever comes first: the shell's answer or the time-out. The shell may go on after a time-out;
    // its late answer finds the result already settled.
    varnel::Completer<std::optional<bool>> answer;
    // The launcher, request and completer are parameters, not captures: the coroutine keeps its
    // own copies, while captures would die with the temporary lambda at the first suspension.
    varnel::detach([](std::shared_ptr<core::ProcessLauncher> launcher, core::ProcessLaunchRequest request,
                      varnel::Completer<std::optional<bool>> answer) -> QCoro::Task<void> {
        std::optional<bool> found;
        try {
            core::ProcessRunResult result;
            result = co_await launcher->run(std::move(request));
            found = result.exitCode == 0;
        } catch (...) {
        }
        // Also reached after an exception, so a failed launch settles the answer at once and the
        // caller need not wait for the time-out.
        answer.complete(found);
    }(launcher_, probe(posix->shell(), arguments, environment_), answer), QStringLiteral("login shell probe"));
    varnel::detach([](varnel::TimerSource& timers, std::chrono::milliseconds timeout,
                      varnel::Completer<std::optional<bool>> answer) -> QCoro::Task<void> {
        // Not cancelled when the shell answers first; the sleep runs on to its end.
        co_await timers.sleep(timeout);
        answer.complete(std::nullopt);
    }(timers_, timeout_, answer), QStringLiteral("login shell probe time-out"));
    std::optional<bool> result;
    result = co_await answer.future();
    co_return result;
}

QCoro::Task<std::optional<bool>> RunPrerequisiteCheck::isOnPath(QString executable) const
{
    std::optional<bool> found;
    found = co_await which(executable);
    if (found == true)
        co_return true;
    std::optional<bool> shell;
    shell = co_await askLoginShell(executable);
    // The shell's answer outranks a "missing" from `which`, whose environment may lack folders
    // that the login profile adds.
    if (shell)
        co_return shell;
    // A POSIX shell that gave no answer leaves the question open even if `which` said "missing".
    // Without such a shell, the answer of `which` stands.
    if (dynamic_cast<const toolchain::PosixLoginShell*>(shell_.get()))
        co_return std::nullopt;
    co_return found;
}

QString RunPrerequisiteCheck::missingMessage(const QString& executable)
{
    QString hint;
    if (executable == QStringLiteral("serverpod"))
        hint = QStringLiteral("`dart pub global activate serverpod_cli` 로 설치한 뒤 다시 실행하세요.");
    else if (executable == QStringLiteral("jaspr"))
        hint = QStringLiteral("`dart pub global activate jaspr_cli` 로 설치한 뒤 다시 실행하세요.");
    else
        hint = QStringLiteral("설치하거나 로그인 셸의 PATH 에 추가한 뒤 다시 실행하세요.");
    return u'`' + executable + QStringLiteral("` 명령을 PATH 에서 찾지 못해 실행하지 않았습니다. ") + hint;
}

QCoro::Task<std::optional<QString>> RunPrerequisiteCheck::unmetReason(RunTarget target) const
{
    const QString executable = target.executable();
    std::optional<bool> found;
    found = co_await isOnPath(executable);
    // An empty optional does not equal false, so an unknown answer passes here; `!found` would
    // stop the run for it.
    if (found == false)
        co_return missingMessage(executable);
    co_return std::nullopt;
}

} // namespace varnel::runner
