#pragma once
// The run engine of the agent team: owns the runs of one scope (newest first), hands each run at most
// `maxConcurrent` slots, drives every task from the queue through its worktree, history events and
// coding tool to its end, lets tasks and runs be cancelled, keeps the agent-team file in step with
// every change and shuts down in order. The upkeep of finished tasks (review, rename, checkpoint,
// removal) lives here too, because it shares the same maps.
//
// Everything runs on the UI loop and interleaves only at waits; every continuation re-reads the run
// list. One writer writes the agent-team file at a time and skips states that were overtaken, so the
// file always ends with the newest state. Nothing is notified after `dispose`.

#include "agent_team_app/history/agent_history_event.h"
#include "agent_team_app/history/agent_history_store.h"
#include "agent_team_app/run_engine/agent_team_executor.h"
#include "agent_team_app/run_engine/team_blocked_host.h"
#include "agent_team_app/run_engine/team_knowledge.h"
#include "agent_team_app/run_engine/team_run_snapshot.h"
#include "base/clock.h"
#include "base/completer.h"
#include "base/lifetime.h"
#include "core/contract/launched_process.h"
#include "terminal/session/varnel_xterm_session.h"
#include "toolchain/proxy/blocked_host_log.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasOwnedIo READ hasOwnedIo NOTIFY changed)

public:
    using LoadGraph = std::function<QCoro::Task<TeamKnowledge::Graph>(QString repositoryPath)>;

    struct Options {
        std::shared_ptr<AgentHistoryStore> history;
        std::shared_ptr<AgentTeamExecutor> executor;
        // The sandbox's refusals; none for a controller without a sandbox.
        toolchain::BlockedHostLog* blockedHostEvents = nullptr;
        // The project knowledge of a repository's top level, for a run's evidence.
        LoadGraph loadGraph;
        // The agent-team directory.
        QString directory;
        // The retrieval and the prompt block over a loaded graph; default GraphTeamKnowledge.
        std::shared_ptr<const TeamKnowledge> knowledge;
        // Asked before a start, a removal or a checkpoint; its failure refuses the operation before
        // anything changes. None: always allowed.
        std::function<QCoro::Task<void>()> localAccess;
        // Run ids; the cancel and stream-drain waits.
        const Clock* clock = &SystemClock::instance();
        TimerSource* timers = &RealTimerSource::instance();
    };

    // How long a cancel waits for a terminal and then for the execution.
    static constexpr std::chrono::milliseconds cancelTimeout{10000};
    // How long a headless tool's streams may stay open after it exited.
    static constexpr std::chrono::milliseconds streamDrain{5000};
    // Judged standard output of a headless tool.
    static constexpr qint64 maxJudgedBytes = 10485760;
    static constexpr int maxBlockedHosts = 20;

    explicit AgentTeamController(Options options, QObject* parent = nullptr);
    ~AgentTeamController() override;

    // "<run id>/<task id>"
    static QString taskKey(const QString& runId, const QString& taskId);
    // The error of a task whose run changed git files outside its branch (they were put back).
    static QString gitScopeBlockedMessage();

    QList<TeamRunSnapshot> runs() const { return runs_; }
    const std::shared_ptr<AgentTeamExecutor>& executor() const { return options_.executor; }
    const std::shared_ptr<AgentHistoryStore>& history() const { return options_.history; }
    // A start, a removal or any task of any run in an active status.
    bool busy() const;
    // Busy, or an execution, a checkpoint or the file writer still working.
    bool hasOwnedIo() const;
    const std::optional<QString>& saveError() const { return saveError_; }
    const std::optional<QString>& historyError() const { return historyError_; }
    QList<TeamBlockedHost> blockedHosts() const { return blockedHosts_; }
    void clearBlockedHosts();

    // Reads the agent-team file once at opening: tasks that were active become interrupted, the runs
    // are listed in file order and written back before this completes. Does nothing when runs exist or
    // a start is in progress; a file that cannot be read fails it and loads nothing.
    QCoro::Task<void> restore();
    // Gives the new run's id once its first write is done and its first tasks have left the queue.
    QCoro::Task<QString> startRun(int maxConcurrent, QString repositoryPath, QList<TeamTaskSpec> specs, bool useEvidence);
    // Completes when the tool was stopped and the execution ended; raises TeamTimeout when a wait ran
    // out, while the task still ends cancelled.
    QCoro::Task<void> cancelTask(QString runId, QString taskId);
    QCoro::Task<void> cancelRun(QString runId);
    // Cancels everything, waits for every execution, checkpoint and write, then disposes the terminal
    // sessions. A failure leaves the controller open; after a successful close every start, removal
    // and checkpoint is refused.
    QCoro::Task<void> close();
    // Stops notifying and closes in the background; a failure of that close becomes `saveError`.
    void dispose();

    // Upkeep of tasks that are no longer active.
    QCoro::Task<void> setReviewed(QString runId, QString taskId, bool reviewed);
    QCoro::Task<void> renameTask(QString runId, QString taskId, QString title);
    QCoro::Task<void> checkpoint(QString runId, QString taskId);
    // Gives the backup reference when changes were kept in one. Executor failures (WorktreeHasChanges
    // among them) leave the task, its worktree and its terminal session in place.
    QCoro::Task<std::optional<QString>> removeTask(QString runId, QString taskId, bool force = false, bool preserveChanges = false);
    terminal::VarnelXtermSession* terminalFor(const QString& runId, const QString& taskId) const;
    // The pseudo-terminal's process while the task's terminal runs, else the headless tool's while it
    // runs, else none.
    std::optional<qint64> processIdFor(const QString& runId, const QString& taskId) const;

signals:
    void changed();

private:
    struct Located {
        TeamRunSnapshot run;
        TeamTaskSnapshot task;
    };
    std::optional<Located> locate(const QString& runId, const QString& taskId) const;
    void notify();
    void changedRuns();
    void update(const QString& runId, const TeamTaskSnapshot& task);
    QCoro::Task<void> writerLoop(Completer<> done);
    QCoro::Task<void> waitForWrites();

    QCoro::Task<std::optional<QList<Json>>> evidenceFor(QString repositoryPath, QList<TeamTaskSpec> specs);
    void pump(const QString& runId);
    QCoro::Task<void> runExecution(QString runId, QString taskId, Completer<> done);
    QCoro::Task<void> execute(QString runId, QString taskId);
    QCoro::Task<void> executeHeadless(QString runId, QString taskId);
    QCoro::Task<void> executeTerminal(QString runId, QString taskId);
    // A run's git change outside its branch, put back: one "blocked" history event with the paths.
    QCoro::Task<void> recordBlocked(QString runId, QString taskId, QList<QString> paths);
    QCoro::Task<std::optional<AgentHistoryEvent>> recordHistory(QString runId, QString taskId, QString kind, QString label);
    // `extra` details are added to the event's own.
    QCoro::Task<std::optional<AgentHistoryEvent>> recordHistoryWith(QString runId, QString taskId, QString kind, QString label, Json extra);
    void onBlockedHost(const toolchain::BlockedHostEvent& event);

    QCoro::Task<void> checkLocalAccess() const;
    TeamTaskSnapshot editableTask(const QString& runId, const QString& taskId) const;
    QCoro::Task<void> saveChanges();

    Options options_;
    std::optional<QString> historyError_;
    QHash<QString, Completer<>> checkpoints_;
    QList<TeamRunSnapshot> runs_;
    QHash<QString, std::shared_ptr<core::LaunchedProcess>> processes_;
    QHash<QString, std::shared_ptr<terminal::VarnelXtermSession>> terminals_;
    QHash<QString, Completer<>> executions_;
    QSet<QString> cancelRequested_;
    QSet<QString> removing_;
    QHash<QString, int> activeByRun_;
    Completer<> writeChain_;
    // A change the writer has not taken yet; the writer encodes the newest runs when it takes it.
    bool pendingWrite_ = false;
    bool writing_ = false;
    bool disposed_ = false;
    bool closing_ = false;
    bool starting_ = false;
    int runSequence_ = 0;
    std::optional<QString> saveError_;
    QMetaObject::Connection blockedSubscription_;
    QList<TeamBlockedHost> blockedHosts_;
    Lifetime lifetime_{QStringLiteral("the agent team controller")};
};

} // namespace varnel::agent_team_app
