// What a person does with tasks that are no longer active: review, rename, checkpoint and removal,
// and the two lookups of a task's terminal and process. A removal or checkpoint holds its task key
// for as long as it runs, so no other upkeep of that task overlaps it.
#include "agent_team_app/run_engine/agent_team_controller.h"

#include "base/failures.h"
#include "terminal/backend/pty_terminal_backend.h"

namespace varnel::agent_team_app {

namespace {

// Also the answer of editableTask() and checkpoint() while the team is closing or disposed.
QString busyWithTaskMessage() { return QStringLiteral("작업을 정리하고 있습니다. 잠시 후 다시 시도해 주세요."); }
QString closedTeamMessage() { return QStringLiteral("닫힌 에이전트 팀입니다."); }
QString checkpointRefusedMessage() { return QStringLiteral("작업이 종료된 뒤 체크포인트를 만들 수 있습니다."); }

} // namespace

// The common gate of review, rename and removal. It holds nothing itself: the snapshot is only
// current until the caller's next co_await, so callers update or mark the task before they
// suspend.
TeamTaskSnapshot AgentTeamController::editableTask(const QString& runId, const QString& taskId) const
{
    const QString key = taskKey(runId, taskId);
    if (closing_ || disposed_ || removing_.contains(key) || checkpoints_.contains(key))
        throw StateError(busyWithTaskMessage());
    const std::optional<Located> found = locate(runId, taskId);
    if (!found)
        throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + key);
    return found->task;
}

QCoro::Task<void> AgentTeamController::checkLocalAccess() const
{
    // With no check configured, access is granted.
    if (!options_.localAccess)
        co_return;
    // Copied into this coroutine, because a lambda coroutine reads its captures from the function
    // object, which has to outlive the wait.
    const std::function<QCoro::Task<void>()> check = options_.localAccess;
    co_await check();
}

// Waits until pending writes are done and turns a save error into an exception. The change in
// memory has been made by then and is not taken back here.
QCoro::Task<void> AgentTeamController::saveChanges()
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await waitForWrites();
    guard.check();
    if (saveError_)
        throw StateError(*saveError_);
}

QCoro::Task<void> AgentTeamController::setReviewed(QString runId, QString taskId, bool reviewed)
{
    const TeamTaskSnapshot task = editableTask(runId, taskId);
    // Review and completed are the two ends of one switch; setting the state a task already has is
    // allowed.
    if (task.status != TeamTaskStatus::review && task.status != TeamTaskStatus::completed)
        throw StateError(QStringLiteral("검토 대기 또는 완료된 작업만 변경할 수 있습니다."));
    update(runId, task.copyWith({.status = reviewed ? TeamTaskStatus::completed : TeamTaskStatus::review}));
    co_await saveChanges();
}

QCoro::Task<void> AgentTeamController::renameTask(QString runId, QString taskId, QString title)
{
    const TeamTaskSnapshot task = editableTask(runId, taskId);
    // "  Fix  " becomes "Fix", and a title of spaces alone is refused.
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        throw InvalidArgumentError(QStringLiteral("title"), title, QStringLiteral("작업 이름을 입력해 주세요."));
    // Only the title changes. Branch and worktree path are built from the ids, so a rename moves
    // nothing on disk.
    update(runId, task.copyWith({.spec = task.spec.withTitle(trimmed)}));
    co_await saveChanges();
}

QCoro::Task<void> AgentTeamController::checkpoint(QString runId, QString taskId)
{
    // Comes first because it may suspend. From the tests below to the insert into checkpoints_
    // there is no wait, so two calls can't both pass them.
    co_await checkLocalAccess();
    const QString key = taskKey(runId, taskId);
    // A second checkpoint of the same task is refused below, with the checkpoint's own reason.
    if (closing_ || disposed_ || removing_.contains(key))
        throw StateError(busyWithTaskMessage());
    const std::optional<Located> found = locate(runId, taskId);
    if (!found)
        throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + key);
    // A finished status isn't enough: while executions_ holds the key, the run may still be
    // recording its "finished" event.
    if (isActive(found->task.status) || !found->task.worktreePath || executions_.contains(key) || checkpoints_.contains(key))
        throw StateError(checkpointRefusedMessage());
    Completer<> done;
    checkpoints_.insert(key, done);
    notify();
    const LifetimeGuard guard = lifetime_.guard();
    std::exception_ptr failure;
    try {
        // Tested again because notify() ran since the first test and whoever it reaches may have
        // closed the team.
        if (closing_ || disposed_)
            throw StateError(closedTeamMessage());
        std::optional<AgentHistoryEvent> event;
        event = co_await recordHistory(runId, taskId, QStringLiteral("checkpoint"), QStringLiteral("사용자 체크포인트"));
        guard.check();
        // A checkpoint without files is reported as a failure, although its event stays in the
        // history. historyError_ then holds the reason left by recordHistoryWith().
        if (!event || !event->files)
            throw StateError(historyError_.value_or(QStringLiteral("체크포인트 저장 실패")));
    } catch (...) {
        failure = std::current_exception();
    }
    // The members are touched only while the controller lives. The completer is a local and is
    // completed either way, so nothing waiting on it is left hanging.
    if (guard.alive()) {
        checkpoints_.remove(key);
        notify();
    }
    done.complete();
    if (failure)
        std::rethrow_exception(failure);
}

// Returns the name of the git reference holding the preserved changes, or nothing if no backup was
// made.
QCoro::Task<std::optional<QString>> AgentTeamController::removeTask(QString runId, QString taskId, bool force, bool preserveChanges)
{
    co_await checkLocalAccess();
    const TeamTaskSnapshot task = editableTask(runId, taskId);
    if (isActive(task.status))
        throw StateError(QStringLiteral("실행 중인 작업을 먼저 중지해 주세요."));
    const QString key = taskKey(runId, taskId);
    // No co_await lies between editableTask() and this insert, so a second removal can't get past
    // the gate.
    removing_.insert(key);
    notify();
    const LifetimeGuard guard = lifetime_.guard();
    std::optional<QString> backup;
    std::exception_ptr failure;
    try {
        if (closing_ || disposed_)
            throw StateError(closedTeamMessage());
        if (executions_.contains(key)) {
            // An execution still recording its "finished" event.
            const Completer<> execution = executions_.value(key);
            co_await execution.future();
            guard.check();
        }
        // The snapshot from before the wait may be outdated, so git gets the task as it is now.
        const std::optional<Located> found = locate(runId, taskId);
        if (!found)
            throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + key);
        backup = co_await options_.executor->removeWorktree(found->run, found->task, force, preserveChanges);
        guard.check();
        // Only after the worktree has gone: if git or a check refuses the removal, the task keeps
        // its terminal.
        if (const std::shared_ptr<terminal::VarnelXtermSession> session = terminals_.take(key))
            co_await session->dispose();
        guard.check();
        for (qsizetype index = 0; index < runs_.size(); ++index) {
            if (runs_.at(index).id != runId)
                continue;
            QList<TeamTaskSnapshot> tasks = runs_.at(index).tasks;
            tasks.removeIf([&](const TeamTaskSnapshot& t) { return t.id == taskId; });
            // Taking the only task of a run removes the run too; a run of two stays with one.
            if (tasks.isEmpty()) {
                runs_.removeAt(index);
                activeByRun_.remove(runId);
            } else {
                runs_[index] = runs_.at(index).withTasks(std::move(tasks));
            }
            // The list may just have become shorter, so the loop must not go on with this index.
            break;
        }
        cancelRequested_.remove(key);
        changedRuns();
        co_await saveChanges();
    } catch (...) {
        failure = std::current_exception();
    }
    if (guard.alive()) {
        removing_.remove(key);
        notify();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return backup;
}

// The caller gets no ownership. The pointer is null when the task has no terminal, and
// removeTask() ends the session behind it.
terminal::VarnelXtermSession* AgentTeamController::terminalFor(const QString& runId, const QString& taskId) const
{
    return terminals_.value(taskKey(runId, taskId)).get();
}

std::optional<qint64> AgentTeamController::processIdFor(const QString& runId, const QString& taskId) const
{
    const QString key = taskKey(runId, taskId);
    // A running terminal is asked first. If its backend is not a PTY there is no pid to give, and
    // the headless map is tried instead.
    if (const std::shared_ptr<terminal::VarnelXtermSession> session = terminals_.value(key); session && session->isRunning()) {
        if (const auto pty = std::dynamic_pointer_cast<terminal::PtyTerminalBackend>(session->backend()))
            return pty->pid();
    }
    if (processes_.contains(key))
        return processes_.value(key)->pid();
    return std::nullopt;
}

} // namespace varnel::agent_team_app
