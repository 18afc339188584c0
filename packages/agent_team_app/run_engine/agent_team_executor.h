#pragma once
// The git and process work of agent-team tasks: checks that a repository may start a run, gives each
// task a branch and a git worktree from the run's base commit, and removes a task's worktree safely,
// optionally after backing its changes up in a stash pinned by a reference of its own. It keeps no
// task state; the controller passes run and task snapshots and records what comes back.
//
// Git runs uncontained through the application's launcher with hooks and the file-system monitor
// off. Commands inside a task's worktree never follow the worktree's own ".git" file (the agent may
// rewrite it): they name the repository's folders from what the repository itself registered. The
// task's branch is never deleted, nor are backup references and stashes.

#include "agent_team_app/run_engine/team_run_snapshot.h"
#include "agent_team_app/run_engine/team_task_snapshot.h"
#include "agent_team_app/run_engine/team_knowledge.h"
#include "base/async.h"
#include "base/clock.h"
#include "core/contract/process_launcher.h"
#include "terminal/session/varnel_xterm_session.h"
#include "settings_app/coding_agent.h"
#include "core/domain/launch_posture.h"
#include "toolchain/containment/agent_worktree.h"
#include "toolchain/containment/known_agent_worktrees.h"
#include "workspace/repository/repository_resolver.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::agent_team_app {

class AgentTeamExecutor {
public:
    using LauncherFor = std::function<std::shared_ptr<core::ProcessLauncher>(const TeamTaskSnapshot& task)>;

    struct Options {
        // The application's launcher: every git command, uncontained.
        std::shared_ptr<core::ProcessLauncher> launcher;
        // The sandbox's launcher without a network policy: only the help probe.
        std::shared_ptr<core::ProcessLauncher> defaultLauncher;
        // The agent-team directory's "worktrees" folder.
        QString worktrees;
        // The scoped launcher of a task's network policy.
        LauncherFor launcherFor;
        core::TrustLookup trustOf;
        workspace::RepositoryResolver resolver;
        // Reads a task's evidence into the interactive prompt; without it the prompt goes alone.
        std::shared_ptr<const TeamKnowledge> knowledge;
        // Bounds the help probe; default the real timers.
        TimerSource* timers = nullptr;
        // Where the worktrees the executor knows are recorded for the agent launcher's profiles (the
        // team sandbox's); none: they are not recorded.
        std::shared_ptr<toolchain::KnownAgentWorktrees> knownWorktrees;
    };

    // What a run could change of the repository beyond its worktree's files and its branch, as it was
    // before the run: the worktree's HEAD, and the names beside its branch's ref and log (the folders
    // git must be able to write in to move that one ref).
    struct GitScope {
        QString headPath;
        QByteArray head;
        QString branch;
        QList<std::pair<QString, QSet<QString>>> folders;
        // The run's other tasks: their branches sit beside this one and are not this run's to judge.
        QSet<QString> siblings;
    };

    // How long the help probe may take.
    static constexpr std::chrono::milliseconds probeTimeout{10000};

    struct RunBase {
        QString baseSha;
        QString repositoryPath;
        bool operator==(const RunBase&) const = default;
    };
    struct TaskWorktree {
        QString branch;
        QString path;
        bool operator==(const TaskWorktree&) const = default;
    };

    explicit AgentTeamExecutor(Options options);

    static QString branchOf(const QString& runId, const QString& taskId);
    // The display form of tool output (see boundedAgentOutput).
    static QString bounded(const QString& text);
    // None for a successful headless run, else the Korean reason (see agentResultError).
    static std::optional<QString> resultError(settings_app::CodingAgent provider, const QString& standardOutput, int exitCode);
    QString worktreePathOf(const QString& runId, const QString& taskId) const;
    // The application's launcher, uncontained: git, and the git side of a checkpoint's capture.
    const std::shared_ptr<core::ProcessLauncher>& launcher() const { return options_.launcher; }
    // The trust lookup that decides launch postures.
    const core::TrustLookup& trustOf() const { return options_.trustOf; }

    // The repository's top level and its HEAD commit, refusing a working tree with changes or
    // untracked files that are not ignored.
    QCoro::Task<RunBase> inspect(QString path);
    // Adds the task's branch and worktree at the run's base commit; refuses, without calling git,
    // when anything (a dangling link included) is already at the worktree's place.
    QCoro::Task<TaskWorktree> prepare(TeamRunSnapshot run, TeamTaskSnapshot task);

    // True when there is a worktree to remove and it may be removed, false when there is nothing to
    // remove; raises when it must not be removed (WorktreeHasChanges for changes when not forced).
    QCoro::Task<bool> checkWorktreeRemoval(TeamRunSnapshot run, TeamTaskSnapshot task, bool force = false);
    // Removes the worktree; gives the backup reference when `preserveChanges` backed changes up.
    QCoro::Task<std::optional<QString>> removeWorktree(TeamRunSnapshot run, TeamTaskSnapshot task, bool force, bool preserveChanges);

    // Starts the task's coding tool headless in its worktree through the task's scoped launcher; the
    // caller writes the prompt to its standard input. RestrictedLaunchRefused and the launcher's
    // failures reach the caller unchanged.
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> launch(TeamTaskSnapshot task);
    // Starts the task's coding tool in a 40 x 120 pseudo-terminal with the prompt on its command line.
    QCoro::Task<std::unique_ptr<terminal::VarnelXtermSession>> launchTerminal(TeamTaskSnapshot task);

    // What the program knows of the task's worktree from the run's repository: its common git folder,
    // the name git registered the worktree under and the task's branch; also recorded in the known
    // worktrees. Raises StateError when the repository does not register exactly one worktree at that
    // place.
    QCoro::Task<toolchain::AgentWorktree> worktreeFacts(TeamRunSnapshot run, TeamTaskSnapshot task);

    // The task's git scope before a run (see GitScope).
    QCoro::Task<GitScope> gitScope(TeamRunSnapshot run, TeamTaskSnapshot task);
    // Puts back what a run changed in its scope outside its branch: a HEAD naming any other branch
    // (or nothing git reads) gets its earlier content, and refs or logs made beside the branch are
    // removed. The paths put back, none when the run kept to its branch.
    static QList<QString> restoreGitScope(const GitScope& scope);

private:
    // git in a folder the program trusts (the user's repository), hooks and monitor off. Exit 0 gives
    // the trimmed standard output; anything else a StateError "Git <first argument>: <stderr>".
    QCoro::Task<QString> git(QString workingDirectory, QList<QString> arguments);
    // git inside the task's worktree through the worktree-safe form; `name` is the first argument
    // of the command as failures show it.
    QCoro::Task<QString> worktreeGit(TeamRunSnapshot run, TeamTaskSnapshot task, QList<QString> arguments, QString name);
    QCoro::Task<QString> stashWorktree(TeamRunSnapshot run, TeamTaskSnapshot task);
    QCoro::Task<core::LaunchPosture> posture(TeamTaskSnapshot task);
    // Whether "<command> --help" mentions "--no-daemon"; asked once per command text for the
    // executor's life, concurrent askers sharing the one probe. Never fails: any problem is false.
    QCoro::Task<bool> acceptsNoDaemon(QString command);

    Options options_;
    QHash<QString, std::shared_ptr<SharedOperation<bool>>> noDaemonProbes_;
};

} // namespace varnel::agent_team_app
