#pragma once
// Verifies one task's worktree with the project's toolchain: reads the project's facts once, then runs
// static analysis, unit, golden and integration tests in that order, each a child process launched as
// an agent (inside the sandbox, behind the task's egress proxy), judged from its exit status and its
// JSON test report. Every change of the result list is reported; the first check that neither passed
// nor found nothing to run stops the verification. One runner serves one verification.
//
// A killed or timed-out tool stays the current process until it has really exited; `waitForExit`
// completes at that moment, and `run` refuses to start while one is current.

#include "agent_team_app/run_engine/team_check.h"
#include "agent_team_app/run_engine/verification_line_reader.h"
#include "agent_team_app/run_engine/verification_test_report.h"
#include "base/clock.h"
#include "core/contract/launched_process.h"
#include "core/contract/process_launcher.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace varnel::agent_team_app {

class TeamVerificationRunner {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{30'000};
    // The joined target list past which a test check is not launched, far below the argument limit.
    static constexpr qsizetype maxTargetsLength = 20'000;

    struct Options {
        // For the exit status and both output streams together, per check.
        std::chrono::milliseconds timeout = defaultTimeout;
        // Default the system clock and the real timers.
        const varnel::Clock* clock = nullptr;
        varnel::TimerSource* timers = nullptr;
        // A check whose output has a longer line or more test records than these is judged
        // unavailable for its output's size.
        qsizetype maxLineLength = VerificationLineReader::maxLineLength;
        qsizetype maxRecords = VerificationTestReport::maxRecords;
    };

    using OnUpdate = std::function<void(const QList<TeamCheckResult>&)>;

    // `launcher` is the task's scoped launcher.
    explicit TeamVerificationRunner(std::shared_ptr<core::ProcessLauncher> launcher);
    TeamVerificationRunner(std::shared_ptr<core::ProcessLauncher> launcher, Options options);
    ~TeamVerificationRunner();

    // Four results in check order. `repositoryRoot` is only searched for a pinned SDK; `worktree` is
    // verified and is every tool's working directory. Fails with StateError "Verifier busy" while a
    // run is in progress or a process is still current.
    QCoro::Task<QList<TeamCheckResult>> run(OnUpdate onUpdate, QString repositoryRoot, QString worktree);
    // Any time, any number of times: the running check ends as cancelled and no later check starts.
    void cancel();
    // Completes when the last started tool has exited (at once when none was started).
    QCoro::Task<void> waitForExit() const;
    std::shared_ptr<core::LaunchedProcess> currentProcess() const;
    bool isBusy() const;

    // The shared state of a runner and its pending work.
    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace varnel::agent_team_app
