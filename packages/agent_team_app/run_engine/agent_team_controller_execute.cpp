// One task's life after it left the queue: its worktree, the "started" and "finished" history
// events, the coding tool headless or in a terminal, and the judgement of what it left.
#include "agent_team_app/run_engine/agent_team_controller.h"

#include "agent_team_app/history/capture_agent_files.h"
#include "agent_team_app/run_engine/agent_output_judgement.h"
#include "base/child_end.h"
#include "base/async.h"
#include "base/failures.h"

#include <QPointer>
#include <QStringDecoder>

namespace varnel::agent_team_app {

namespace {

// What a headless tool printed so far. One decoder per stream, so a character split across reads
// arrives whole; malformed bytes become U+FFFD.
struct HeadlessOutput {
    QStringDecoder stdoutDecoder{QStringDecoder::Utf8};
    QStringDecoder stderrDecoder{QStringDecoder::Utf8};
    // Standard output only, decoded; agentResultError() reads it once the tool has ended.
    QString judged;
    // Counts the UTF-8 size of the decoded text, not the raw bytes. It keeps growing past the
    // limit, so once overLimit is set no later chunk can slip back into judged.
    qint64 judgedBytes = 0;
    bool overLimit = false;
    Completer<> stdoutDone;
    Completer<> stderrDone;
};

// The limit is spelled out in the text, so a change of maxJudgedBytes has to be repeated here.
QString overLimitMessage() { return QStringLiteral("에이전트 결과가 10 MiB 제한을 초과했습니다. 작업 폴더를 직접 검토하세요."); }

} // namespace

// Carries the task through in one coroutine: make the worktree, save it, record "started", note
// the git scope, run the tool. An exception from those steps is kept in failure and dealt with
// afterwards, so a failed or cancelled task still goes through the git restore and the "finished"
// event.
QCoro::Task<void> AgentTeamController::execute(QString runId, QString taskId)
{
    // The controller can be destroyed during any co_await below. After a wait the guard is asked
    // before members are touched again.
    const LifetimeGuard guard = lifetime_.guard();
    const QString key = taskKey(runId, taskId);
    std::exception_ptr failure;
    std::optional<AgentTeamExecutor::GitScope> scope;
    try {
        std::optional<Located> found = locate(runId, taskId);
        if (!found)
            throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + key);
        AgentTeamExecutor::TaskWorktree made;
        made = co_await options_.executor->prepare(found->run, found->task);
        guard.check();
        // Looked up afresh because the task may have been removed or renamed while git worked;
        // copying the older snapshot would undo such a change.
        found = locate(runId, taskId);
        if (!found)
            throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + key);
        update(runId, found->task.copyWith({.worktreePath = made.path, .branch = made.branch}));
        co_await waitForWrites();
        guard.check();
        // The tool may start only once the worktree path and branch are saved. A failed save ends
        // the task here, with the worktree already on disk.
        if (saveError_)
            throw StateError(*saveError_);
        // Asked twice, since recording the event suspends and a cancel can arrive meanwhile. A
        // cancel seen at this first look skips "started", yet "finished" is still recorded.
        bool cancelled = cancelRequested_.contains(key);
        if (!cancelled) {
            co_await recordHistory(runId, taskId, QStringLiteral("started"), QStringLiteral("작업 시작"));
            guard.check();
            cancelled = cancelRequested_.contains(key);
        }
        if (cancelled) {
            if (const std::optional<Located> current = locate(runId, taskId))
                update(runId, current->task.copyWith({.status = TeamTaskStatus::cancelled}));
        } else {
            found = locate(runId, taskId);
            if (!found)
                throw StateError(QStringLiteral("작업을 찾을 수 없습니다: ") + key);
            AgentTeamExecutor::GitScope taken;
            taken = co_await options_.executor->gitScope(found->run, found->task);
            guard.check();
            // Assigned only after gitScope() has succeeded, so a failed snapshot leaves scope
            // empty and the restore below is skipped.
            scope = std::move(taken);
            if (found->task.spec.interactive)
                co_await executeTerminal(runId, taskId);
            else
                co_await executeHeadless(runId, taskId);
        }
    } catch (...) {
        // C++ allows no co_await inside a handler, so the exception is stored and the waiting
        // cleanup runs after the block.
        failure = std::current_exception();
    }
    if (!guard.alive())
        co_return;
    if (failure) {
        // The failure may have struck while the tool was still running. Its terminal or process
        // has to end before the status changes and before the git files are compared, or it could
        // write to them again afterwards.
        const std::shared_ptr<terminal::VarnelXtermSession> session = terminals_.value(key);
        if (session && session->isRunning()) {
            co_await session->terminate(terminal::VarnelXtermSession::defaultGrace);
            if (!guard.alive())
                co_return;
        }
        // kill() only asks for the end; waiting for the exit code makes sure of it. The map entry
        // stays until the last lines of this method.
        if (const std::shared_ptr<core::LaunchedProcess> process = processes_.value(key)) {
            process->kill();
            co_await process->exitCode();
            if (!guard.alive())
                co_return;
        }
        if (const std::optional<Located> current = locate(runId, taskId)) {
            // A cancel request outranks the failure: the task ends as cancelled, though the error
            // text is stored with it.
            const TeamTaskStatus status = cancelRequested_.contains(key) ? TeamTaskStatus::cancelled : TeamTaskStatus::failed;
            update(runId, current->task.copyWith({.status = status, .error = currentExceptionText(failure)}));
        }
    }
    // Once nothing of the tool runs any more, git files it changed outside its branch are put back.
    if (scope) {
        QList<QString> restored;
        QString error = gitScopeBlockedMessage();
        try {
            restored = AgentTeamExecutor::restoreGitScope(*scope);
        } catch (const std::exception& unrestored) {
            // A restore that throws is treated like a found change: naming the HEAD path makes the
            // list non-empty, so the block below still replaces the tool's verdict, with the
            // reason added to the message.
            restored = {scope->headPath};
            error += QLatin1Char(' ') + errorText(unrestored);
        }
        if (!restored.isEmpty()) {
            // In the same turn as the tool's own verdict, so no one sees that verdict in between.
            if (const std::optional<Located> current = locate(runId, taskId)) {
                const TeamTaskStatus status = cancelRequested_.contains(key) ? TeamTaskStatus::cancelled : TeamTaskStatus::failed;
                update(runId, current->task.copyWith({.status = status, .error = error}));
            }
            // Comes after the update, so the "blocked" event, which looks the task up again,
            // carries the new status and error.
            co_await recordBlocked(runId, taskId, restored);
            if (!guard.alive())
                co_return;
        }
    }
    // Reached after success, failure and cancel alike. If the worktree was never made, the event
    // is recorded without files.
    co_await recordHistory(runId, taskId, QStringLiteral("finished"), QStringLiteral("작업 종료"));
    if (!guard.alive())
        co_return;
    // Taking the entry out makes processIdFor() stop answering for this process. A child of the
    // tool may still hold the streams open, so listening is ended explicitly.
    if (const std::shared_ptr<core::LaunchedProcess> process = processes_.take(key)) {
        process->stdout()->cancel();
        process->stderr()->cancel();
    }
}

// Packs the paths and the reason as extra details, which recordHistoryWith() merges over the
// common ones.
QCoro::Task<void> AgentTeamController::recordBlocked(QString runId, QString taskId, QList<QString> paths)
{
    Json list = Json::array();
    for (const QString& path : paths)
        list.push_back(toStd(path));
    Json details = Json::object();
    details["paths"] = std::move(list);
    details["reason"] = toStd(gitScopeBlockedMessage());
    co_await recordHistoryWith(runId, taskId, QStringLiteral("blocked"), QStringLiteral("차단된 동작"), std::move(details));
}

QCoro::Task<void> AgentTeamController::executeHeadless(QString runId, QString taskId)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString key = taskKey(runId, taskId);
    const TeamTaskSnapshot task = locate(runId, taskId)->task;
    std::shared_ptr<core::LaunchedProcess> process;
    process = co_await options_.executor->launch(task);
    // The process is not in processes_ yet, so no other cleanup would find it; it has to be killed
    // here.
    if (!guard.alive()) {
        process->kill();
        co_return;
    }
    processes_.insert(key, process);

    // Shared with the listeners, which can still fire after this coroutine has stopped waiting for
    // the streams.
    const auto output = std::make_shared<HeadlessOutput>();
    // Both streams are shown; only standard output is judged, up to maxJudgedBytes.
    const auto show = [this, guard, runId, taskId](const QString& text) {
        // An empty text is normal: a chunk holding only the first bytes of a character decodes to
        // nothing until the rest arrives.
        if (!guard.alive() || text.isEmpty())
            return;
        if (const std::optional<Located> current = locate(runId, taskId))
            update(runId, current->task.copyWith({.output = boundedAgentOutput(current->task.output + text)}));
    };
    process->stdout()->listen(
        [output, show](const QByteArray& chunk) {
            const QString text = output->stdoutDecoder.decode(chunk);
            // For a three-byte character split as two bytes and one, the first chunk adds 0 and
            // the second 3. Exactly maxJudgedBytes is still accepted; the chunk that crosses the
            // limit is left out of judged whole.
            output->judgedBytes += text.toUtf8().size();
            if (output->judgedBytes > maxJudgedBytes)
                output->overLimit = true;
            else
                output->judged += text;
            // Shown even past the limit, since boundedAgentOutput() bounds the displayed text
            // separately.
            show(text);
        },
        [output] { output->stdoutDone.complete(); });
    process->stderr()->listen([output, show](const QByteArray& chunk) { show(output->stderrDecoder.decode(chunk)); },
                              [output] { output->stderrDone.complete(); });

    // A cancel can arrive while the tool is being launched. The prompt is then not sent and the
    // task doesn't pass through running, but the exit is awaited and judged below as usual.
    if (cancelRequested_.contains(key)) {
        process->kill();
    } else {
        if (const std::optional<Located> current = locate(runId, taskId))
            update(runId, current->task.copyWith({.status = TeamTaskStatus::running}));
        process->stdin().write((options_.knowledge->prepend(task.evidence, task.spec.prompt) + QLatin1Char('\n')).toUtf8());
    }
    // End of input tells the tool that the prompt is complete; one that reads to the end would
    // otherwise wait forever.
    process->stdin().close();
    int exitCode = 0;
    exitCode = co_await process->exitCode();
    guard.check();

    // The streams may outlive the tool (a grandchild holding them); they get a little longer.
    const auto exit = std::make_shared<SharedOperation<int>>(process->exitCode());
    // Completed by whichever comes first, both streams ending or the drain time running out. The
    // value isn't looked at: judgement goes on with the text received so far.
    Completer<bool> drained;
    detach(awaitChildEnd(exit, output->stdoutDone, output->stderrDone, drained), QStringLiteral("agent-team stream end"));
    if (!drained.isCompleted())
        detach(expireChildWait(streamDrain, *options_.timers, drained), QStringLiteral("agent-team stream drain"));
    co_await drained.future();
    guard.check();

    // Past the limit judged is incomplete, so it isn't interpreted at all and the limit itself
    // becomes the error.
    const std::optional<QString> error =
        output->overLimit ? std::optional<QString>(overLimitMessage()) : agentResultError(task.spec.provider, output->judged, exitCode);
    const bool cancelled = cancelRequested_.contains(key);
    // Cancel comes first, then error. A clean result stops at review, because completed is set by
    // setReviewed().
    const TeamTaskStatus status = cancelled ? TeamTaskStatus::cancelled : error ? TeamTaskStatus::failed : TeamTaskStatus::review;
    if (const std::optional<Located> current = locate(runId, taskId)) {
        TeamTaskSnapshot::Changes changes{.status = status, .exitCode = exitCode};
        // A cancelled task keeps its exit code but gets no error from the judgement, as a killed
        // tool would nearly always produce one.
        if (!cancelled)
            changes.error = error;
        update(runId, current->task.copyWith(changes));
    }
}

// Unlike a headless run, this one is judged by exit code alone, and its output is read once from
// the terminal when the session has ended. The session stays in terminals_ afterwards, so
// terminalFor() can still return it until removeTask() takes it out.
QCoro::Task<void> AgentTeamController::executeTerminal(QString runId, QString taskId)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString key = taskKey(runId, taskId);
    const TeamTaskSnapshot task = locate(runId, taskId)->task;
    std::unique_ptr<terminal::VarnelXtermSession> made;
    made = co_await options_.executor->launchTerminal(task);
    guard.check();
    const std::shared_ptr<terminal::VarnelXtermSession> session(made.release());
    terminals_.insert(key, session);

    if (cancelRequested_.contains(key)) {
        co_await session->terminate(terminal::VarnelXtermSession::defaultGrace);
        guard.check();
    } else if (const std::optional<Located> current = locate(runId, taskId)) {
        update(runId, current->task.copyWith({.status = TeamTaskStatus::running}));
    }
    // A session that has already ended would send no further signal, and waiting for one would
    // hang. Nothing suspends between this test and connect(), so the end can't fall between them.
    if (session->isRunning()) {
        Completer<> exited;
        // The lambda's captured completer is const, hence the copy, which completes the same
        // future. With this as context, Qt drops the connection if the controller is destroyed.
        const QMetaObject::Connection connection =
            connect(session.get(), &terminal::VarnelXtermSession::exitCodeChanged, this, [exited] { Completer<>(exited).complete(); });
        co_await exited.future();
        guard.check();
        disconnect(connection);
    }
    // A session that reports no exit code counts as -1 and so as failed, unless it was cancelled.
    const int exitCode = session->exitCode().value_or(-1);
    const bool cancelled = cancelRequested_.contains(key);
    const TeamTaskStatus status = cancelled ? TeamTaskStatus::cancelled : exitCode != 0 ? TeamTaskStatus::failed : TeamTaskStatus::review;
    TeamTaskSnapshot::Changes changes{.status = status, .output = boundedAgentOutput(session->terminal().text()), .exitCode = exitCode};
    if (exitCode != 0 && !cancelled)
        changes.error = QStringLiteral("에이전트 종료 코드: ") + QString::number(exitCode);
    if (const std::optional<Located> current = locate(runId, taskId))
        update(runId, current->task.copyWith(changes));
}

QCoro::Task<std::optional<AgentHistoryEvent>> AgentTeamController::recordHistory(QString runId, QString taskId, QString kind, QString label)
{
    return recordHistoryWith(std::move(runId), std::move(taskId), std::move(kind), std::move(label), Json::object());
}

// Records one event, with the worktree's files if there is a worktree. A store that fails doesn't
// throw to the caller: the reason goes into historyError_ and the result is empty, so a task's run
// isn't stopped by its history.
QCoro::Task<std::optional<AgentHistoryEvent>> AgentTeamController::recordHistoryWith(QString runId, QString taskId, QString kind, QString label,
                                                                                  Json extra)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::optional<Located> found = locate(runId, taskId);
    if (!found)
        co_return std::nullopt;
    const TeamTaskSnapshot& task = found->task;
    // An own reference keeps the store alive across the waits.
    const std::shared_ptr<AgentHistoryStore> history = options_.history;
    // Empty means that no files were captured, which differs from a captured but empty map;
    // checkpoint() relies on this.
    std::optional<QMap<QString, QString>> files;
    std::optional<QString> checkpointError;
    if (task.worktreePath) {
        // A failed capture doesn't prevent the event. It is recorded without files, and the reason
        // goes into its details.
        std::exception_ptr captureFailure;
        try {
            toolchain::AgentWorktree facts;
            facts = co_await options_.executor->worktreeFacts(found->run, task);
            const QString worktree = *task.worktreePath;
            std::shared_ptr<core::ProcessLauncher> launcher = options_.executor->launcher();
            QMap<QString, QString> captured;
            captured = co_await captureAgentFiles(*history, std::move(launcher), worktree, facts);
            files = std::move(captured);
        } catch (...) {
            captureFailure = std::current_exception();
        }
        guard.check();
        if (captureFailure)
            checkpointError = currentExceptionText(captureFailure);
    }

    Json details = Json::object();
    details["title"] = toStd(task.spec.title);
    details["provider"] = toStd(enumName(task.spec.provider));
    details["baseSha"] = toStd(found->run.baseSha);
    details["status"] = toStd(enumName(task.status));
    // The long texts go with one kind each; "blocked" and "checkpoint" events carry neither.
    if (kind == QLatin1String("started"))
        details["prompt"] = toStd(task.spec.prompt);
    if (kind == QLatin1String("finished"))
        details["output"] = toStd(task.output);
    if (task.exitCode)
        details["exitCode"] = *task.exitCode;
    if (task.error)
        details["error"] = toStd(*task.error);
    if (checkpointError)
        details["checkpointError"] = toStd(*checkpointError);
    // Merged last, so an extra key replaces a common one of the same name.
    for (auto item = extra.begin(); item != extra.end(); ++item)
        details[item.key()] = item.value();

    AgentHistoryStore::Record record{.details = std::move(details),
                                     .files = std::move(files),
                                     .kind = kind,
                                     .label = label,
                                     .runId = runId,
                                     .taskId = taskId};
    std::optional<AgentHistoryEvent> event;
    std::exception_ptr failure;
    try {
        AgentHistoryEvent recorded;
        recorded = co_await history->record(std::move(record));
        event = std::move(recorded);
    } catch (...) {
        failure = std::current_exception();
    }
    guard.check();
    if (failure) {
        historyError_ = QStringLiteral("작업 이력 저장 실패: ") + currentExceptionText(failure);
        notify();
        co_return std::nullopt;
    }
    // Clears an older error after a full success, but keeps the capture's failure when the event
    // was saved without files.
    historyError_ = checkpointError;
    notify();
    co_return event;
}

} // namespace varnel::agent_team_app
