#pragma once
// Runs one git command at a time in a workspace folder for the source-control service. Git never
// asks anything: prompts and interactive credential helpers are off, its standard input is closed
// at once, and a run that takes longer than `timeout` is killed. A second run while one is starting
// or running fails at once with `unavailable`: a guard, not a queue. Every failure is a
// GitWriteFailure; after `close` every run, also one waiting for its process, ends `cancelled`.
//
// Runs hold the runner, so it outlives its owner until they end.

#include "base/clock.h"
#include "core/contract/launched_process.h"
#include "core/contract/process_launcher.h"
#include "core/contract/process_run_result.h"
#include "base/completer.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

namespace varnel::source_control_app {

class GitRunner : public std::enable_shared_from_this<GitRunner> {
public:
    static constexpr std::chrono::milliseconds timeout{120'000};

    GitRunner(std::shared_ptr<core::ProcessLauncher> launcher, QString folder, TimerSource& timers);

    // `git -c core.fsmonitor=false --literal-pathspecs -c credential.interactive=false <arguments>`.
    // Unless `optional`, a non-zero exit fails with the kind git's output maps to.
    QCoro::Task<core::ProcessRunResult> run(QList<QString> arguments, bool optional);

    // Final: kills the running git and ends every run with `cancelled`.
    void close();
    bool isClosed() const { return closed_; }

private:
    QCoro::Task<core::ProcessRunResult> runStarted(std::shared_ptr<core::LaunchedProcess> process, bool optional);
    static QCoro::Task<void> forgetWhenExited(std::shared_ptr<GitRunner> runner, std::shared_ptr<core::LaunchedProcess> process,
                                              QCoro::Task<int> exit);

    std::shared_ptr<core::ProcessLauncher> launcher_;
    QString folder_;
    TimerSource& timers_;
    bool closed_ = false;
    bool starting_ = false;
    // Until its exit is reported, also after a kill.
    std::shared_ptr<core::LaunchedProcess> running_;
    // The wait of the run in progress, which `close` ends early.
    std::optional<Completer<bool>> waiting_;
};

} // namespace varnel::source_control_app
