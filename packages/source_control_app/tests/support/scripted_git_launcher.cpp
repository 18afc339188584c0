/*
 * Stands in for git: start() stores each request and its process at the same index, and the
 * process runs until the responder, kill() or the test finishes it.
 */
#include "source_control_app/tests/support/scripted_git_launcher.h"

#include "base/failures.h"

namespace varnel::source_control_app::testing {

bool ScriptedGitProcess::kill()
{
    if (exit_.isCompleted())
        return false;
    killed_ = true;
    // With the flag cleared, the kill is only noted and the process runs on until finish().
    if (endsOnKill)
        finish(-15);
    return true;
}

void ScriptedGitProcess::finish(int exitCode)
{
    out_->close();
    err_->close();
    exit_.complete(exitCode);
}

QCoro::Task<core::RawProcessRunResult> ScriptedGitLauncher::runRaw(core::ProcessLaunchRequest)
{
    throw StateError(QStringLiteral("the git service only starts processes"));
    // Never reached, but it makes this a coroutine, so the error arrives through the task.
    co_return core::RawProcessRunResult{};
}

QCoro::Task<std::shared_ptr<core::LaunchedProcess>> ScriptedGitLauncher::start(core::ProcessLaunchRequest request)
{
    requests.append(request);
    auto process = std::make_shared<ScriptedGitProcess>();
    processes.append(process);
    if (responder) {
        if (const std::optional<ScriptedGitAnswer> answer = responder(commandOf(request))) {
            process->writeStdout(answer->stdout);
            process->finish(answer->exitCode);
        }
    }
    co_return process;
}

QCoro::Task<std::shared_ptr<core::PtyHandle>> ScriptedGitLauncher::startPty(core::PtyLaunchRequest)
{
    throw StateError(QStringLiteral("the git service starts no terminal"));
    co_return std::shared_ptr<core::PtyHandle>();
}

QList<QString> ScriptedGitLauncher::commandOf(const core::ProcessLaunchRequest& request)
{
    // -c core.fsmonitor=false --literal-pathspecs -c credential.interactive=false
    return request.arguments.mid(5);
}

} // namespace varnel::source_control_app::testing
