#pragma once
// The verification of agent-team tasks for one scope: which tasks belong to a workspace, the task
// selected for each workspace, one verification at a time with a fresh runner, and every attempt kept
// in the verification file. It refuses an untrusted repository, a worktree outside the team's
// worktrees folder and a task that is still active, and it takes part in the feature's close: a
// running verification is cancelled and the file written before the feature goes away.
//
// Writes run one after another; each encodes the state at the moment it was asked for, so the last
// write leaves the newest state on disk. An unreadable file is never overwritten. Nothing is notified
// after close.

#include "agent_team_app/run_engine/agent_team_controller.h"
#include "agent_team_app/run_engine/team_verification.h"
#include "agent_team_app/run_engine/team_verification_runner.h"
#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"
#include "core/contract/process_launcher.h"
#include "core/domain/launch_posture.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::agent_team_app {

class TeamVerificationController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool closing READ closing NOTIFY changed)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    Q_PROPERTY(bool saveFailed READ saveFailed NOTIFY changed)
    Q_PROPERTY(bool untrusted READ untrusted NOTIFY changed)
    Q_PROPERTY(bool restoring READ restoring NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY changed)

public:
    using LauncherFor = std::function<std::shared_ptr<core::ProcessLauncher>(const TeamTaskSnapshot& task)>;

    // A task of a run.
    struct Target {
        TeamRunSnapshot run;
        TeamTaskSnapshot task;
        QString key() const { return AgentTeamController::taskKey(run.id, task.id); }
        bool operator==(const Target&) const = default;
    };

    struct Options {
        // Each check's time-out in the runner.
        std::chrono::milliseconds checkTimeout = TeamVerificationRunner::defaultTimeout;
        // Asked before a verification; its failure is verify's only failure and changes nothing.
        std::function<QCoro::Task<void>()> localAccess;
        const Clock* clock = &SystemClock::instance();
        TimerSource* timers = &RealTimerSource::instance();
    };

    // How long the close waits for a running verification.
    static constexpr std::chrono::milliseconds closeTimeout{5000};

    // Listens to `controller` (which must outlive this) and takes its executor's trust lookup.
    TeamVerificationController(LauncherFor launcherFor, QString directory, AgentTeamController* controller, QString worktrees);
    TeamVerificationController(LauncherFor launcherFor, QString directory, AgentTeamController* controller, QString worktrees,
                               Options options, QObject* parent = nullptr);
    ~TeamVerificationController() override;

    bool closing() const { return closing_; }
    bool loadFailed() const { return loadFailed_; }
    bool saveFailed() const { return saveFailed_; }
    bool untrusted() const { return untrusted_; }
    bool restoring() const { return restoring_; }
    bool failed() const { return failed_; }
    bool inProgress() const { return pending_.has_value(); }
    QList<TeamVerification> attempts() const { return attempts_; }

    // Loads the verification file; never fails (a bad file sets loadFailed and is left as it is).
    QCoro::Task<void> restore();
    // The tasks of runs of the workspace's repository and the tasks whose worktree is the workspace.
    QList<Target> targets(const QString& root) const;
    std::optional<Target> selected(const QString& root) const;
    QCoro::Task<void> select(QString root, Target target);
    std::optional<TeamVerification> latest(const Target& target) const;
    // Outcomes go into the flags and the record; fails only with a refused local access.
    QCoro::Task<void> verify(Target target);
    void cancel();
    bool isVerifying(const Target& target) const;
    // A runner exists and its last tool process has not exited yet.
    bool awaitingExit() const;

    // Cancels, waits at most closeTimeout for a running verification (TeamTimeout beyond), then for
    // the writes; fails with "Verification history is not saved" when the last write failed.
    QCoro::Task<void> prepareClose();
    void cancelClose();
    QCoro::Task<void> close();
    // Writes the file (the pane's save-again button).
    QCoro::Task<void> save();

    // The path with links resolved, else its normalised absolute form.
    static QString canonical(const QString& path);

signals:
    void changed();

private:
    std::optional<Target> find(const QString& key) const;
    void notify();
    void onTasksChanged();
    // The steps of verify that can fail; `position` is set once an attempt was appended.
    QCoro::Task<void> runVerification(Target target, std::shared_ptr<std::optional<qsizetype>> position);
    Timestamp now() const { return options_.clock->now(); }

    LauncherFor launcherFor_;
    QString directory_;
    QPointer<AgentTeamController> controller_;
    QString worktrees_;
    Options options_;
    core::TrustLookup trustOf_;
    QList<TeamVerification> attempts_;
    QMap<QString, QString> selections_;
    SerialQueue writes_{QStringLiteral("the verification file writer")};
    std::optional<Completer<>> pending_;
    std::shared_ptr<TeamVerificationRunner> runner_;
    std::optional<Target> target_;
    bool closed_ = false;
    bool closing_ = false;
    bool cancelled_ = false;
    bool loadFailed_ = false;
    bool saveFailed_ = false;
    bool untrusted_ = false;
    bool restoring_ = false;
    bool failed_ = false;
    QMetaObject::Connection taskListener_;
    Lifetime lifetime_{QStringLiteral("the verification controller")};
};

} // namespace varnel::agent_team_app
