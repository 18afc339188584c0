/*
 * Adds a row for each agent-team task that has a worktree to the rows the app already has, and
 * gives it actions that work through the controller. The actions run long after the rows are
 * built, so they hold a guarded pointer and ids instead of references into the run list. The check
 * and the forced removal first refuse when an app row lies inside the worktree, using the path
 * comparison defined here. Failures are thrown inside the coroutines and reach whoever awaits the
 * action.
 */
#include "agent_team_app/resources/agent_resource_workspaces.h"

#include "agent_team_app/run_engine/agent_team_controller.h"
#include "agent_team_app/run_engine/agent_team_executor.h"
#include "base/failures.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace varnel::agent_team_app {

namespace {

// Gives the cleaned path and, when it differs, the one with symbolic links resolved.
// canonicalFilePath() is empty for a path that does not exist, so a deleted folder is compared by
// its cleaned form alone.
QStringList resourcePathForms(const QString& path)
{
    QStringList forms{QDir::cleanPath(path)};
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (!resolved.isEmpty() && !forms.contains(resolved))
        forms.append(resolved);
    return forms;
}

// Refuses when a row is the worktree or lies below it. A row for a folder that contains the
// worktree does not count.
void refuseOpenWorkspace(const QList<ResourceWorkspace>& appRows, const QString& worktree)
{
    for (const ResourceWorkspace& row : appRows)
        if (resourcePathWithin(row.path, worktree))
            throw StateError(QStringLiteral("작업 공간이 열려 있습니다. 먼저 다른 프로젝트로 이동해 주세요."));
}

// The run and task as the controller holds them now, so a check never acts on a stale status.
std::pair<TeamRunSnapshot, TeamTaskSnapshot> resourceCurrentTask(AgentTeamController* controller, const QString& runId,
                                                                 const QString& taskId)
{
    // A null controller falls through to the same error as an unknown task. The check action
    // relies on that: it uses owner right after this call without a test of its own.
    if (controller)
        for (const TeamRunSnapshot& run : controller->runs())
            if (run.id == runId)
                for (const TeamTaskSnapshot& task : run.tasks)
                    if (task.id == taskId)
                        return {run, task};
    throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + runId + QLatin1Char('/') + taskId);
}

} // namespace

// True for the folder itself and for anything below it. Every form of one path is tried against
// every form of the other, so a folder reached through a link still matches its real location.
bool resourcePathWithin(const QString& path, const QString& folder)
{
    // An empty folder would otherwise give the prefix "/" and so contain every absolute path.
    if (path.isEmpty() || folder.isEmpty())
        return false;
    for (const QString& inner : resourcePathForms(path))
        for (const QString& outer : resourcePathForms(folder)) {
            if (inner == outer)
                return true;
            // The slash keeps siblings apart: "/w/task-10" starts with "/w/task-1" but not with
            // "/w/task-1/". The root already ends in a slash and must not get a second one.
            const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
            if (inner.startsWith(prefix))
                return true;
        }
    return false;
}

QList<ResourceWorkspace> agentResourceWorkspaces(AgentTeamController* controller, std::function<void(const QString&)> onRemoved,
                                                 std::function<void(const QString&)> openPath, QList<ResourceWorkspace> appRows)
{
    // The app's rows come first and unchanged; without a controller they are the whole result.
    QList<ResourceWorkspace> result = appRows;
    if (!controller)
        return result;
    // The actions can outlive the controller. This pointer turns null when it is destroyed, which
    // they test before use.
    const QPointer<AgentTeamController> owner(controller);
    for (const TeamRunSnapshot& run : controller->runs())
        for (const TeamTaskSnapshot& task : run.tasks) {
            // Without a worktree there is no folder to open or remove, so the task gets no row.
            if (!task.worktreePath)
                continue;
            const QString runId = run.id;
            const QString taskId = task.id;
            const QString worktree = *task.worktreePath;
            ResourceWorkspace row;
            // Task "t2" of run "r1" becomes "agent-team/r1/t2". The removal actions pass this same
            // id to onRemoved.
            row.id = QStringLiteral("agent-team/") + runId + QLatin1Char('/') + taskId;
            row.groupPath = run.repositoryPath;
            row.label = task.spec.title;
            row.path = worktree;
            row.kindLabel = label(task.status);
            row.detail = task.branch;
            row.processId = controller->processIdFor(runId, taskId);
            row.running = isActive(task.status);
            const QString id = row.id;
            // The app rows are captured as they were when this row was built, while the run and
            // task are looked up again at each call.
            row.check = [owner, appRows, runId, taskId, worktree]() -> QCoro::Task<void> {
                refuseOpenWorkspace(appRows, worktree);
                const std::pair<TeamRunSnapshot, TeamTaskSnapshot> current = resourceCurrentTask(owner.data(), runId, taskId);
                const TeamRunSnapshot currentRun = current.first;
                const TeamTaskSnapshot currentTask = current.second;
                co_await owner->executor()->checkWorktreeRemoval(currentRun, currentTask, false);
            };
            row.remove = [owner, onRemoved, runId, taskId, id]() -> QCoro::Task<void> {
                if (!owner)
                    throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + runId + QLatin1Char('/') + taskId);
                // onRemoved comes after the wait, so a removal that throws is not reported as
                // done.
                co_await owner->removeTask(runId, taskId);
                if (onRemoved)
                    onRemoved(id);
            };
            // Unlike the plain removal, this passes true to removeTask() and tests for an open
            // workspace itself before it starts.
            row.forceRemove = [owner, onRemoved, appRows, runId, taskId, worktree, id]() -> QCoro::Task<void> {
                refuseOpenWorkspace(appRows, worktree);
                if (!owner)
                    throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + runId + QLatin1Char('/') + taskId);
                co_await owner->removeTask(runId, taskId, true);
                if (onRemoved)
                    onRemoved(id);
            };
            // Only an active task gets a stop action, so its presence tells whether the task was
            // active when the row was built.
            if (*row.running)
                row.stop = [owner, runId, taskId]() -> QCoro::Task<void> {
                    // With the controller gone this ends quietly, whereas the removals throw,
                    // since they would otherwise seem to have succeeded.
                    if (owner)
                        co_await owner->cancelTask(runId, taskId);
                };
            row.open = [openPath, worktree]() -> QCoro::Task<void> {
                if (openPath)
                    openPath(worktree);
                // Nothing is awaited here, so this statement is what makes the lambda a coroutine
                // that can return a task.
                co_return;
            };
            result.append(row);
        }
    return result;
}

} // namespace varnel::agent_team_app
