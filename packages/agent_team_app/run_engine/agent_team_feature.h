#pragma once
// The agent team as the application sees it, one per scope: opens the run engine once on first use
// and the verification part on demand, says how many tasks still run and whether the team still owns
// file or process work (without opening anything), and closes everything in a fixed order:
// verification's close prepared, run engine, sandbox with its egress proxies, verification.
//
// Openings and the close are shared by concurrent callers. A failed opening stays the answer of every
// later opening; a failed close is forgotten, so the next close runs again in full.

#include "agent_team_app/run_engine/agent_team_controller.h"
#include "agent_team_app/run_engine/agent_team_sandbox.h"
#include "agent_team_app/run_engine/team_verification_controller.h"
#include "base/async.h"
#include "core/contract/process_launcher.h"
#include "core/domain/launch_posture.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace varnel::agent_team_app {

class AgentTeamFeature {
public:
    using CreateSandbox = std::function<std::unique_ptr<AgentTeamSandbox>()>;
    // Completes when access is allowed; fails with the refusal to report.
    using AccessCheck = std::function<QCoro::Task<void>()>;

    struct Options {
        // Each verification check's time-out.
        std::chrono::milliseconds checkTimeout = TeamVerificationRunner::defaultTimeout;
        // Run ids and the engine's waits; default the system clock and real timers.
        const Clock* clock = &SystemClock::instance();
        TimerSource* timers = &RealTimerSource::instance();
    };

    // `historyKey` is the scope key naming the history folder; `launcher` is the application's, for
    // git; `directory` is the scope's agent-team directory.
    AgentTeamFeature(CreateSandbox createSandbox, QString historyKey, std::shared_ptr<core::ProcessLauncher> launcher, QString directory,
                     core::TrustLookup trustOf);
    AgentTeamFeature(CreateSandbox createSandbox, QString historyKey, std::shared_ptr<core::ProcessLauncher> launcher, QString directory,
                     core::TrustLookup trustOf, Options options);
    ~AgentTeamFeature();
    AgentTeamFeature(const AgentTeamFeature&) = delete;
    AgentTeamFeature& operator=(const AgentTeamFeature&) = delete;

    // The restored run engine; fails with "멀티에이전트 기능이 종료되었습니다." after close.
    QCoro::Task<AgentTeamController*> open();
    // The restored verification controller; opens the run engine first.
    QCoro::Task<TeamVerificationController*> openChecks();
    QCoro::Task<void> close();
    // Active tasks plus one for a running verification; 0 when never opened, when closed, or on any
    // failure. Never opens anything.
    QCoro::Task<int> runningTasks();
    bool hasOwnedIo() const;
    // The application's launcher the feature was made with (git, and the tool checks).
    const std::shared_ptr<core::ProcessLauncher>& launcher() const { return launcher_; }

    // The application's checks, in force from the moment they are set: local access before a start,
    // a removal, a checkpoint and a verification; remote access before each tool launch. Both allow
    // everything until set.
    void setLocalAccessCheck(AccessCheck check) { access_->local = std::move(check); }
    void setRemoteAccessCheck(AccessCheck check) { access_->remote = std::move(check); }

    static QString closedMessage() { return QStringLiteral("멀티에이전트 기능이 종료되었습니다."); }

private:
    QCoro::Task<AgentTeamController*> openEngine();
    QCoro::Task<TeamVerificationController*> openVerification();
    QCoro::Task<void> closeAll();

    struct Access {
        AccessCheck local;
        AccessCheck remote;
    };

    CreateSandbox createSandbox_;
    std::shared_ptr<Access> access_ = std::make_shared<Access>();
    // The check as set at the moment it is asked.
    std::function<QCoro::Task<void>()> checkOf(AccessCheck Access::*which) const;
    QString historyKey_;
    std::shared_ptr<core::ProcessLauncher> launcher_;
    QString directory_;
    core::TrustLookup trustOf_;
    Options options_;
    std::shared_ptr<SharedOperation<TeamVerificationController*>> checks_;
    std::shared_ptr<SharedOperation<AgentTeamController*>> opened_;
    std::unique_ptr<AgentTeamSandbox> sandbox_;
    bool closed_ = false;
    std::shared_ptr<SharedOperation<void>> pendingClose_;
    std::unique_ptr<AgentTeamController> controller_;
    std::unique_ptr<TeamVerificationController> verification_;
    // A controller whose restore failed, kept while its disposal closes it in the background.
    std::unique_ptr<AgentTeamController> disposedController_;
    bool opening_ = false;
    bool openingChecks_ = false;
    Lifetime lifetime_{QStringLiteral("the agent team feature")};
};

} // namespace varnel::agent_team_app
