/*
 * Runs teams of agent tasks: it starts runs, gives their tasks slots, cancels them, saves every
 * change and shuts down. A start puts a run of queued tasks in runs_, waits until it is on disk,
 * then calls pump; each execution that ends frees its slot and pumps again. Changes to a task go
 * through update, which leads to changedRuns and the single writer loop. Coroutines take a
 * lifetime guard before waiting and ask it before touching members again, since the controller may
 * be gone by then.
 */
#include "agent_team_app/run_engine/agent_team_controller.h"

#include "agent_team_app/run_engine/agent_team_file.h"
#include "agent_team_app/run_engine/agent_team_storage.h"
#include "base/child_end.h"
#include "agent_team_app/run_engine/team_timeout.h"
#include "base/async.h"
#include "base/failures.h"
#include "base/posix_file.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace varnel::agent_team_app {

namespace {

// Gives writeChain_ an already finished start value, so waitForWrites returns at once when nothing
// has been written yet.
Completer<> completedSignal()
{
    Completer<> done;
    done.complete();
    return done;
}

// Awaits every operation; the first failure is raised once all have ended.
QCoro::Task<void> awaitEvery(QList<std::shared_ptr<SharedOperation<void>>> operations)
{
    std::exception_ptr failure;
    for (const std::shared_ptr<SharedOperation<void>>& operation : operations) {
        try {
            co_await operation->future();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The file write runs on a worker so that a flush never stalls the UI loop; the text was encoded on
// the loop, from values nobody changes.
std::exception_ptr writeAgentTeamFile(const QString& directory, const QByteArray& text)
{
    // The failure travels back as a value, which lets writerLoop ask its lifetime guard before it
    // looks at the result.
    try {
        AgentTeamStorage(directory).writeMetadata(QString::fromUtf8(text));
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

} // namespace

AgentTeamController::AgentTeamController(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), writeChain_(completedSignal())
{
    if (!options_.knowledge)
        options_.knowledge = std::make_shared<GraphTeamKnowledge>();
    if (options_.blockedHostEvents)
        blockedSubscription_ = connect(options_.blockedHostEvents, &toolchain::BlockedHostLog::recorded, this,
                                       &AgentTeamController::onBlockedHost);
}

AgentTeamController::~AgentTeamController()
{
    // Ending the lifetime makes the guards held by suspended coroutines report that the controller
    // is gone, so they leave its members alone when they resume.
    disposed_ = true;
    lifetime_.end();
    disconnect(blockedSubscription_);
}

QString AgentTeamController::taskKey(const QString& runId, const QString& taskId) { return runId + QLatin1Char('/') + taskId; }

QString AgentTeamController::gitScopeBlockedMessage() { return QStringLiteral("에이전트가 작업 범위 밖의 git 파일을 바꾸려 해서 되돌렸어요."); }

bool AgentTeamController::busy() const
{
    // starting_ covers the stretch of a start in which no task exists yet, and removing_ covers
    // tasks that are no longer active but are being taken away.
    if (starting_ || !removing_.isEmpty())
        return true;
    for (const TeamRunSnapshot& run : runs_) {
        for (const TeamTaskSnapshot& task : run.tasks) {
            if (isActive(task.status))
                return true;
        }
    }
    return false;
}

bool AgentTeamController::hasOwnedIo() const { return busy() || !executions_.isEmpty() || !checkpoints_.isEmpty() || writing_; }

void AgentTeamController::clearBlockedHosts()
{
    if (blockedHosts_.isEmpty())
        return;
    blockedHosts_.clear();
    notify();
}

// Returns copies, so the result stays usable after runs_ changes but may be out of date after a
// wait.
std::optional<AgentTeamController::Located> AgentTeamController::locate(const QString& runId, const QString& taskId) const
{
    for (const TeamRunSnapshot& run : runs_) {
        if (run.id != runId)
            continue;
        for (const TeamTaskSnapshot& task : run.tasks) {
            if (task.id == taskId)
                return Located{run, task};
        }
    }
    return std::nullopt;
}

void AgentTeamController::notify()
{
    if (!disposed_)
        emit changed();
}

void AgentTeamController::changedRuns()
{
    notify();
    // While a writer is at work the flag is all that is needed: three changes during one write
    // lead to a single further write holding the newest state.
    pendingWrite_ = true;
    if (writing_)
        return;
    writing_ = true;
    // The fresh completer is in place before the writer starts, so a caller that changes the runs
    // and then calls waitForWrites waits for this writer.
    writeChain_ = Completer<>();
    detach(writerLoop(writeChain_), QStringLiteral("agent-team file writer"));
}

QCoro::Task<void> AgentTeamController::writerLoop(Completer<> done)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString directory = options_.directory;
    while (pendingWrite_) {
        // Cleared before encoding, not after the write, so that a change made during the wait
        // below sets it again and earns another round.
        pendingWrite_ = false;
        const QByteArray text = encodeAgentTeamFile(runs_);
        // The worker gets its own copies of the directory and the text and never reaches into the
        // controller.
        QFuture<std::exception_ptr> writing = QtConcurrent::run([directory, text] { return writeAgentTeamFile(directory, text); });
        std::exception_ptr failure;
        failure = co_await writing;
        // From here only the local completer may be used. It is still completed so that nobody
        // waits for a writer that has stopped.
        if (!guard.alive()) {
            done.complete();
            co_return;
        }
        if (failure) {
            // The text being written is dropped; the next change starts a new writer.
            saveError_ = QStringLiteral("실행 기록 저장 실패: ") + currentExceptionText(failure);
            writing_ = false;
            notify();
            done.complete();
            co_return;
        }
    }
    writing_ = false;
    // A write that succeeds withdraws the error of an earlier one.
    if (saveError_) {
        saveError_.reset();
        notify();
    }
    done.complete();
}

// Completes normally even when the write failed, so callers have to look at saveError_ afterwards.
// The completer is copied because changedRuns may replace the member during the wait.
QCoro::Task<void> AgentTeamController::waitForWrites()
{
    const Completer<> chain = writeChain_;
    co_await chain.future();
}

// Replaces the whole task with the same id, so the snapshot passed in should come from the current
// list; an older copy would undo changes made since. An unknown run id changes nothing and writes
// nothing.
void AgentTeamController::update(const QString& runId, const TeamTaskSnapshot& task)
{
    for (TeamRunSnapshot& run : runs_) {
        if (run.id != runId)
            continue;
        QList<TeamTaskSnapshot> tasks = run.tasks;
        for (TeamTaskSnapshot& existing : tasks) {
            if (existing.id == task.id)
                existing = task;
        }
        run = run.withTasks(std::move(tasks));
        changedRuns();
        return;
    }
}

QCoro::Task<void> AgentTeamController::restore()
{
    if (!runs_.isEmpty() || starting_)
        co_return;
    const QString path = options_.directory + QLatin1Char('/') + QLatin1String(agentTeamFileName);
    // No file is the normal state before the first run, not an error.
    if (!posix::statFollow(path).exists())
        co_return;
    const QList<TeamRunSnapshot> restored = interruptActiveTasks(decodeAgentTeamFile(posix::readFile(path)));
    const LifetimeGuard guard = lifetime_.guard();
    runs_ += restored;
    changedRuns();
    co_await waitForWrites();
    guard.check();
    // The restored runs stay listed even when writing them back failed; only the caller learns of
    // the failure here.
    if (saveError_)
        throw StateError(*saveError_);
}

// Evidence is optional: a graph that fails to load, or is empty, gives none and the run goes on
// without it. Otherwise there is one entry per task in the same order, which startRun relies on
// when it pairs them by index.
QCoro::Task<std::optional<QList<Json>>> AgentTeamController::evidenceFor(QString repositoryPath, QList<TeamTaskSpec> specs)
{
    TeamKnowledge::Graph graph;
    try {
        if (options_.loadGraph)
            graph = co_await options_.loadGraph(repositoryPath);
    } catch (...) {
        graph.reset();
    }
    if (!graph || graph->isEmpty())
        co_return std::nullopt;
    QList<Json> evidence;
    for (const TeamTaskSpec& spec : specs)
        evidence.append(options_.knowledge->search(graph, spec.prompt));
    co_return evidence;
}

QCoro::Task<QString> AgentTeamController::startRun(int maxConcurrent, QString repositoryPath, QList<TeamTaskSpec> specs, bool useEvidence)
{
    // The access check may wait, so it precedes the tests of closing_ and busy(). Between those
    // tests and setting starting_ there is no wait, so two starts cannot both get through.
    co_await checkLocalAccess();
    if (closing_ || disposed_)
        throw StateError(QStringLiteral("닫힌 에이전트 팀입니다."));
    if (busy())
        throw StateError(QStringLiteral("실행 중인 팀이 있습니다."));
    bool described = !specs.isEmpty() && specs.size() <= 8;
    for (const TeamTaskSpec& spec : specs)
        described = described && !spec.title.trimmed().isEmpty() && !spec.prompt.trimmed().isEmpty();
    if (!described)
        throw InvalidArgumentError(QStringLiteral("specs"), QString::number(specs.size()),
                                   QStringLiteral("제목과 지시가 있는 작업 1~8개를 추가하세요."));
    if (maxConcurrent < 1 || maxConcurrent > 4)
        throw InvalidArgumentError(QStringLiteral("maxConcurrent"), QString::number(maxConcurrent), QStringLiteral("동시 실행 수는 1~4입니다."));

    const LifetimeGuard guard = lifetime_.guard();
    starting_ = true;
    std::exception_ptr failure;
    QString runId;
    try {
        AgentTeamExecutor::RunBase base;
        base = co_await options_.executor->inspect(repositoryPath);
        guard.check();
        // close may have begun during the wait, so this is asked again after the inspection and
        // after the evidence.
        if (closing_)
            throw StateError(QStringLiteral("시작이 취소되었습니다."));
        std::optional<QList<Json>> evidence;
        if (useEvidence) {
            evidence = co_await evidenceFor(base.repositoryPath, specs);
            guard.check();
        }
        if (closing_)
            throw StateError(QStringLiteral("시작이 취소되었습니다."));
        ++runSequence_;
        // The sequence number keeps ids apart when the clock gives the same microsecond twice: the
        // first run of a controller ends in "-1", the next in "-2".
        runId = QString::number(epochMicros(options_.clock->now())) + QLatin1Char('-') + QString::number(runSequence_);
        QList<TeamTaskSnapshot> tasks;
        for (qsizetype i = 0; i < specs.size(); ++i) {
            TeamTaskSnapshot task;
            task.id = QStringLiteral("task-") + QString::number(i + 1);
            task.spec = specs.at(i);
            if (evidence)
                task.evidence = evidence->at(i);
            tasks.append(std::move(task));
        }
        runs_.prepend(TeamRunSnapshot{runId, base.repositoryPath, base.baseSha, tasks, maxConcurrent});
        changedRuns();
        // The run must be on disk before any tool starts. If that write fails, every task is
        // marked failed and pump is never reached, so no work happens that the file does not know
        // of.
        co_await waitForWrites();
        guard.check();
        if (saveError_) {
            const QString error = *saveError_;
            for (const TeamTaskSnapshot& task : tasks)
                update(runId, task.copyWith({.status = TeamTaskStatus::failed, .error = error}));
            throw StateError(error);
        }
        pump(runId);
    } catch (...) {
        failure = std::current_exception();
    }
    // Runs for success and failure alike; a starting_ left set would make busy() refuse every
    // later start.
    if (guard.alive()) {
        starting_ = false;
        notify();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return runId;
}

// Fills the free slots of a run from its first queued task on. With four tasks and maxConcurrent
// 2, the first call starts tasks 1 and 2 and returns at the limit; when either ends, runExecution
// calls again and task 3 starts.
void AgentTeamController::pump(const QString& runId)
{
    if (closing_)
        return;
    for (qsizetype index = 0;; ++index) {
        // Re-read each time: starting an execution changes the run.
        const auto run = std::find_if(runs_.cbegin(), runs_.cend(), [&](const TeamRunSnapshot& r) { return r.id == runId; });
        if (run == runs_.cend() || index >= run->tasks.size())
            return;
        if (activeByRun_.value(runId) >= run->maxConcurrent)
            return;
        const TeamTaskSnapshot task = run->tasks.at(index);
        if (task.status != TeamTaskStatus::queued)
            continue;
        // The slot, the new status and the completer are all recorded before the coroutine is
        // launched, because it runs at once up to its first wait and, when it ends, expects to
        // find the entry and the slot to give back.
        activeByRun_[runId] += 1;
        update(runId, task.copyWith({.status = TeamTaskStatus::preparing}));
        Completer<> done;
        executions_.insert(taskKey(runId, task.id), done);
        detach(runExecution(runId, task.id, done), QStringLiteral("agent-team task"));
    }
}

// Wraps one execution so that its slot and its completer are released however it ends.
QCoro::Task<void> AgentTeamController::runExecution(QString runId, QString taskId, Completer<> done)
{
    const LifetimeGuard guard = lifetime_.guard();
    try {
        co_await execute(runId, taskId);
    } catch (...) {
        // Only the controller's end gets here; execute turns every other failure into the task's.
    }
    if (guard.alive()) {
        // The entry goes before the completer fires, so close, which waits until executions_ is
        // empty, does not find a finished execution again.
        executions_.remove(taskKey(runId, taskId));
        activeByRun_[runId] -= 1;
    }
    done.complete();
    if (guard.alive()) {
        notify();
        // Comes last, when the freed slot is already counted, so that the next queued task can
        // take it.
        pump(runId);
    }
}

QCoro::Task<void> AgentTeamController::cancelTask(QString runId, QString taskId)
{
    const std::optional<Located> found = locate(runId, taskId);
    if (!found || !isActive(found->task.status))
        co_return;
    const QString key = taskKey(runId, taskId);
    // Recorded before anything is stopped, so that the request is already known when the execution
    // sees its tool end.
    cancelRequested_.insert(key);
    // A queued task has no process and no execution to wait for, so its status is simply changed.
    if (found->task.status == TeamTaskStatus::queued) {
        update(runId, found->task.copyWith({.status = TeamTaskStatus::cancelled}));
        co_return;
    }
    const LifetimeGuard guard = lifetime_.guard();
    bool inTime = true;
    if (const std::shared_ptr<core::LaunchedProcess> process = processes_.value(key))
        process->kill();
    if (const std::shared_ptr<terminal::VarnelXtermSession> session = terminals_.value(key)) {
        QCoro::Task<void> terminating = session->terminate(terminal::VarnelXtermSession::defaultGrace);
        inTime = co_await endsWithin(std::move(terminating), cancelTimeout, *options_.timers);
        guard.check();
    }
    // Waited for even when the terminal ran out of time. Each wait has its own 10 seconds, so a
    // cancel can take about 20 before it raises the timeout.
    if (executions_.contains(key)) {
        QCoro::Task<void> execution = executions_.value(key).future();
        bool ended = false;
        ended = co_await endsWithin(std::move(execution), cancelTimeout, *options_.timers);
        inTime = inTime && ended;
    }
    if (!inTime)
        throw TeamTimeout(cancelTimeout, QStringLiteral("작업을 제한 시간 안에 멈추지 못했습니다: ") + key);
}

QCoro::Task<void> AgentTeamController::cancelRun(QString runId)
{
    // The ids are gathered first because cancelling a queued task replaces the run's task list
    // straight away.
    QList<QString> taskIds;
    for (const TeamRunSnapshot& run : runs_) {
        if (run.id == runId) {
            for (const TeamTaskSnapshot& task : run.tasks)
                taskIds.append(task.id);
        }
    }
    // Side by side: each cancel starts at once and they are awaited together.
    QList<std::shared_ptr<SharedOperation<void>>> cancels;
    // Queued tasks turn cancelled as soon as their call is made, ahead of the common wait below,
    // so a slot freed by a stopped task finds none of them left to start.
    for (const QString& taskId : taskIds)
        cancels.append(std::make_shared<SharedOperation<void>>(cancelTask(runId, taskId)));
    co_await awaitEvery(std::move(cancels));
}

QCoro::Task<void> AgentTeamController::close()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Set before the first cancel: from now on pump hands out no slots and startRun refuses, so
    // the set of executions can only shrink.
    closing_ = true;
    std::exception_ptr failure;
    try {
        QList<std::shared_ptr<SharedOperation<void>>> cancels;
        for (const TeamRunSnapshot& run : runs_)
            cancels.append(std::make_shared<SharedOperation<void>>(cancelRun(run.id)));
        co_await awaitEvery(std::move(cancels));
        guard.check();
        // The first entry is looked up afresh each round because finished executions remove
        // themselves from the map.
        while (!executions_.isEmpty()) {
            const Completer<> execution = executions_.begin().value();
            co_await execution.future();
            guard.check();
        }
        while (!checkpoints_.isEmpty()) {
            const Completer<> running = checkpoints_.begin().value();
            co_await running.future();
            guard.check();
        }
        // Comes after executions and checkpoints, since their ends may still change the runs and
        // cause another write.
        co_await waitForWrites();
        guard.check();
        const std::shared_ptr<AgentHistoryStore> history = options_.history;
        co_await history->pending();
        guard.check();
        const QList<std::shared_ptr<terminal::VarnelXtermSession>> sessions = terminals_.values();
        // The map is emptied before the sessions are disposed, so no lookup returns one that is
        // going away. The loop then works on its local list and needs no guard between waits.
        terminals_.clear();
        for (const std::shared_ptr<terminal::VarnelXtermSession>& session : sessions)
            co_await session->dispose();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Reopens the controller so that starting runs or closing again is possible after a
        // failure.
        if (guard.alive())
            closing_ = false;
        std::rethrow_exception(failure);
    }
}

namespace {

// A free function, so that it can outlive the controller. onFailure captures a bare pointer to the
// controller, and the QPointer is therefore tested before it is called.
QCoro::Task<void> closeAfterDispose(QPointer<AgentTeamController> controller, QCoro::Task<void> closing,
                                    std::function<void(QString)> onFailure)
{
    std::exception_ptr failure;
    try {
        co_await std::move(closing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && controller)
        onFailure(currentExceptionText(failure));
}

} // namespace

void AgentTeamController::dispose()
{
    // Set before close begins, so that the cancellations it causes change and save the runs
    // without emitting changed().
    disposed_ = true;
    disconnect(blockedSubscription_);
    QPointer<AgentTeamController> self(this);
    QCoro::Task<void> closing = close();
    std::function<void(QString)> keepFailure = [this](QString text) { saveError_ = std::move(text); };
    detach(closeAfterDispose(self, std::move(closing), std::move(keepFailure)), QStringLiteral("agent-team close after dispose"));
}

void AgentTeamController::onBlockedHost(const toolchain::BlockedHostEvent& event)
{
    const TeamBlockedHost blocked = TeamBlockedHost::fromEvent(event);
    // A host already listed keeps its place and causes no notification.
    if (blockedHosts_.contains(blocked))
        return;
    blockedHosts_.append(blocked);
    // The oldest entry makes room: the 21st distinct host pushes out the first, which can be
    // listed again if it is blocked later.
    while (blockedHosts_.size() > maxBlockedHosts)
        blockedHosts_.removeFirst();
    notify();
}

} // namespace varnel::agent_team_app
