/*
 * Keeps the verification attempts of agent-team tasks and the selected task per workspace, and
 * runs one verification at a time. restore() fills this state from the file; verify() sets the
 * pending marker and hands the steps that can fail to runVerification(), which checks worktree and
 * trust, records an attempt, runs the tools and stores their progress. All disk writes pass
 * through save() and one serial queue. The longer coroutines hold a lifetime guard and ask it
 * after a wait, before they touch members again. prepareClose() has to succeed before close()
 * marks the controller closed.
 */
#include "agent_team_app/run_engine/team_verification_controller.h"

#include "base/child_end.h"
#include "agent_team_app/run_engine/team_timeout.h"
#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/repository/repository_resolver.h"

#include <QCoroFuture>
#include <QDir>
#include <QtConcurrent/QtConcurrentRun>

namespace varnel::agent_team_app {

namespace {

// True when the file was written.
QCoro::Task<bool> saveVerificationFile(QString directory, QByteArray text)
{
    // The write runs on a pool thread with its own copies of directory and text, so disk access
    // does not block the event loop. Exceptions are turned into false there, which gives the
    // caller a single failure signal.
    QFuture<bool> writing = QtConcurrent::run([directory, text] {
        try {
            TeamVerificationStorage(directory).save(text);
            return true;
        } catch (...) {
            return false;
        }
    });
    bool written = false;
    written = co_await writing;
    co_return written;
}

// Works on its own copy of the list, so the attempt the results came from stays unchanged until
// the caller stores the updated one.
QList<TeamCheckResult> withStates(QList<TeamCheckResult> results, const std::function<void(TeamCheckResult&)>& change)
{
    for (TeamCheckResult& result : results)
        change(result);
    return results;
}

} // namespace

TeamVerificationController::TeamVerificationController(LauncherFor launcherFor, QString directory, AgentTeamController* controller,
                                                       QString worktrees)
    : TeamVerificationController(std::move(launcherFor), std::move(directory), controller, std::move(worktrees), Options())
{
}

TeamVerificationController::TeamVerificationController(LauncherFor launcherFor, QString directory, AgentTeamController* controller,
                                                       QString worktrees, Options options, QObject* parent)
    : QObject(parent),
      launcherFor_(std::move(launcherFor)),
      directory_(std::move(directory)),
      controller_(controller),
      worktrees_(std::move(worktrees)),
      options_(options)
{
    trustOf_ = controller->executor()->trustOf();
    // Without a lookup each repository counts as untrusted, so verify() refuses to launch anything
    // instead of assuming trust.
    if (!trustOf_)
        trustOf_ = [](core::RepositoryKey) -> QCoro::Task<core::WorkspaceTrust> { co_return core::WorkspaceTrust::untrusted; };
    taskListener_ = connect(controller, &AgentTeamController::changed, this, &TeamVerificationController::onTasksChanged);
}

TeamVerificationController::~TeamVerificationController()
{
    // closed_ silences notify(), and ending the lifetime makes guards held by suspended coroutines
    // report that the controller is gone. Both happen before the members are destroyed.
    closed_ = true;
    lifetime_.end();
    disconnect(taskListener_);
}

// Selection keys and path comparisons both go through this function, so two spellings of one
// folder match. For a path that cannot be resolved the result is purely lexical: a missing
// "/a/b/../c" becomes "/a/c".
QString TeamVerificationController::canonical(const QString& path)
{
    try {
        return posix::realPath(path);
    } catch (const FileSystemError&) {
        return QDir::cleanPath(QDir(path).absolutePath());
    }
}

void TeamVerificationController::notify()
{
    if (!closed_)
        emit changed();
}

// Searches the controller's present runs, so callers use it to replace an older snapshot with the
// current one. Empty when the task is gone or the agent-team controller no longer exists.
std::optional<TeamVerificationController::Target> TeamVerificationController::find(const QString& key) const
{
    if (!controller_)
        return std::nullopt;
    for (const TeamRunSnapshot& run : controller_->runs()) {
        for (const TeamTaskSnapshot& task : run.tasks) {
            if (AgentTeamController::taskKey(run.id, task.id) == key)
                return Target{run, task};
        }
    }
    return std::nullopt;
}

QCoro::Task<void> TeamVerificationController::save()
{
    // After a failed load the lists in memory do not reflect the file, so writing them would
    // destroy what is still on disk.
    if (closed_ || loadFailed_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // The text is encoded before the first suspension. Changes made while earlier writes are still
    // queued therefore need a save() of their own.
    const QByteArray text = encodeVerificationFile({attempts_, selections_});
    const QString directory = directory_;
    std::function<QCoro::Task<bool>()> write = [directory, text] { return saveVerificationFile(directory, text); };
    bool written = false;
    written = co_await writes_.run(std::move(write));
    if (!guard.alive())
        co_return;
    saveFailed_ = !written;
    notify();
}

QCoro::Task<void> TeamVerificationController::restore()
{
    // A restore replaces attempts_, while a running verification addresses its attempt by index.
    // Refusing here while pending_ is set keeps that index valid.
    if (restoring_ || closed_ || pending_)
        co_return;
    restoring_ = true;
    notify();
    try {
        const QString path = directory_ + QLatin1Char('/') + QLatin1String(verificationFileName);
        TeamVerificationFile file;
        bool completed = false;
        // A missing file is not an error: the empty history and selection are taken over, and a
        // later save creates the file.
        if (posix::statFollow(path).exists()) {
            file = decodeVerificationFile(posix::readFile(path));
            // An attempt without an end was cut off by the end of the application.
            for (TeamVerification& attempt : file.history) {
                if (attempt.finishedAt())
                    continue;
                // Only checks without an outcome change. An attempt stored as passed, running,
                // notRun, notRun becomes passed, interrupted, interrupted, interrupted, and gets
                // the present time as its end.
                attempt = attempt.update(withStates(attempt.results(),
                                                    [](TeamCheckResult& result) {
                                                        if (result.state == TeamCheckState::notRun || result.state == TeamCheckState::running)
                                                            result.state = TeamCheckState::interrupted;
                                                    }),
                                         now());
                completed = true;
            }
        }
        if (!closed_) {
            attempts_ = file.history;
            selections_ = file.selection;
            // Must be cleared before the write-back below, because save() returns at once while
            // loadFailed_ is set.
            loadFailed_ = false;
            if (completed)
                detach(save(), QStringLiteral("verification file write-back"));
        }
    } catch (const std::exception&) {
        // The attempts and selections held so far stay in memory; the flag blocks select(),
        // verify() and save() until a later restore succeeds.
        if (!closed_)
            loadFailed_ = true;
    }
    restoring_ = false;
    notify();
    co_await writes_.drain();
}

QList<TeamVerificationController::Target> TeamVerificationController::targets(const QString& root) const
{
    QList<Target> found;
    if (!controller_)
        return found;
    const QString workspace = canonical(root);
    for (const TeamRunSnapshot& run : controller_->runs()) {
        // A run of this repository contributes all its tasks. Otherwise a task counts only when
        // its own worktree is the workspace, so opening a worktree as workspace finds just the
        // tasks that use it.
        const bool ofRepository = canonical(run.repositoryPath) == workspace;
        for (const TeamTaskSnapshot& task : run.tasks) {
            if (ofRepository || (task.worktreePath && canonical(*task.worktreePath) == workspace))
                found.append(Target{run, task});
        }
    }
    return found;
}

std::optional<TeamVerificationController::Target> TeamVerificationController::selected(const QString& root) const
{
    const auto key = selections_.constFind(canonical(root));
    if (key == selections_.cend())
        return std::nullopt;
    // The stored key can outlive its task. The result is then empty, but the entry stays and
    // applies again if the task comes back.
    for (const Target& target : targets(root)) {
        if (target.key() == *key)
            return target;
    }
    return std::nullopt;
}

QCoro::Task<void> TeamVerificationController::select(QString root, Target target)
{
    if (closed_ || closing_ || restoring_ || loadFailed_)
        co_return;
    const QList<Target> candidates = targets(root);
    // A target that does not belong to this workspace is ignored, so a selection made from an
    // outdated list is not stored.
    if (std::none_of(candidates.cbegin(), candidates.cend(), [&](const Target& t) { return t.key() == target.key(); }))
        co_return;
    failed_ = false;
    untrusted_ = false;
    selections_.insert(canonical(root), target.key());
    notify();
    co_await save();
}

std::optional<TeamVerification> TeamVerificationController::latest(const Target& target) const
{
    const QString key = target.key();
    // New attempts are appended at the end, so the first match from the back is the newest one.
    for (auto it = attempts_.crbegin(); it != attempts_.crend(); ++it) {
        if (it->taskKey() == key)
            return *it;
    }
    return std::nullopt;
}

QCoro::Task<void> TeamVerificationController::verify(Target target)
{
    if (closed_ || closing_ || restoring_ || loadFailed_ || pending_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    if (options_.localAccess) {
        // The copy lives in the coroutine frame, so the function stays valid through the wait even
        // if the controller goes away. A refusal leaves verify() here, before any flag has
        // changed.
        const std::function<QCoro::Task<void>()> check = options_.localAccess;
        co_await check();
        guard.check();
        // The same conditions again, since another verify() or a close may have started during the
        // wait.
        if (closed_ || closing_ || restoring_ || loadFailed_ || pending_)
            co_return;
    }
    failed_ = false;
    untrusted_ = false;
    cancelled_ = false;
    // Set before notify(), so a listener that calls verify() in response is turned away.
    pending_ = Completer<>();
    target_ = target;
    notify();
    // Shared with runVerification(), which fills in the index of the attempt it appends. Still
    // empty after a failure means that there is no record to finish.
    const auto position = std::make_shared<std::optional<qsizetype>>();
    std::exception_ptr failure;
    try {
        co_await runVerification(target, position);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive())
        co_return;
    if (failure) {
        failed_ = true;
        // An attempt left open by the failure gets an end here. Passed, running, notRun, notRun
        // becomes passed, unavailable, notRun, notRun, so finished outcomes are kept.
        if (*position && !attempts_.at(**position).finishedAt()) {
            const TeamVerification& attempt = attempts_.at(**position);
            attempts_[**position] = attempt.update(withStates(attempt.results(),
                                                              [](TeamCheckResult& result) {
                                                                  if (result.state == TeamCheckState::running) {
                                                                      result.state = TeamCheckState::unavailable;
                                                                      result.reason = TeamCheckReason::processUnavailable;
                                                                  }
                                                              }),
                                                   now());
            co_await save();
            if (!guard.alive())
                co_return;
        }
    }
    target_.reset();
    runner_.reset();
    // pending_ is emptied before its completer fires, so whoever waited for the end, such as
    // prepareClose(), finds no verification in progress.
    const Completer<> done = *pending_;
    pending_.reset();
    Completer<>(done).complete();
    notify();
}

QCoro::Task<void> TeamVerificationController::runVerification(Target target, std::shared_ptr<std::optional<qsizetype>> position)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::optional<Target> found = find(target.key());
    if (!found || isActive(found->task.status) || !found->task.worktreePath)
        co_return;
    // Both paths have their links resolved before the comparison, so a link inside the folder that
    // leads elsewhere is refused. The added slash keeps "/w/trees-old/x" from matching "/w/trees",
    // and refuses the folder itself too.
    const QString worktrees = posix::realPath(worktrees_);
    const QString worktree = posix::realPath(*found->task.worktreePath);
    if (!worktree.startsWith(worktrees + QLatin1Char('/')))
        throw FormatError(QStringLiteral("Worktree"));
    // The repository is the one the run recorded, not the one the worktree's ".git" file names now:
    // the agent could have rewritten that file to point at another, trusted repository.
    const workspace::LocatedRepository located = workspace::RepositoryResolver().locate(found->run.repositoryPath);
    core::LaunchPosture posture;
    posture = co_await core::resolveLaunchPosture(worktree, located.key, trustOf_);
    guard.check();
    // Any posture other than a trusted launch ends here with the flag set and without an attempt
    // in the history.
    if (!std::holds_alternative<core::TrustedLaunch>(posture)) {
        untrusted_ = true;
        co_return;
    }

    const std::optional<TeamVerification> previous = latest(target);
    // Numbers count per task: after attempt 2 of the same run and task comes 3, and the first one
    // is 1.
    attempts_.append(TeamVerification(target.run.id, target.task.id, previous ? previous->attempt() + 1 : 1, worktree, now(), std::nullopt,
                                      notRunResults()));
    *position = attempts_.size() - 1;
    const qsizetype at = **position;
    // The open attempt reaches the disk before a tool starts. If the application ends meanwhile,
    // restore() finds it without an end and marks it interrupted.
    co_await save();
    guard.check();

    const std::optional<Target> again = find(target.key());
    // The task may have changed while the file was written. It must still exist, be inactive and
    // have the same worktree, or the tools would run on files that are in use or no longer belong
    // to it.
    if (saveFailed_ || closed_ || closing_ || cancelled_ || !again || isActive(again->task.status) ||
        again->task.worktreePath != found->task.worktreePath) {
        const bool written = !saveFailed_;
        attempts_[at] = attempts_.at(at).update(
            withStates(attempts_.at(at).results(), [](TeamCheckResult& result) { result.state = TeamCheckState::cancelled; }), now());
        // Skipped when the first write failed, so saveFailed_ keeps reporting that failure.
        if (written)
            co_await save();
        co_return;
    }

    runner_ = std::make_shared<TeamVerificationRunner>(
        launcherFor_(found->task), TeamVerificationRunner::Options{.timeout = options_.checkTimeout, .clock = options_.clock, .timers = options_.timers});
    // Own reference, so the runner survives the waits below even if runner_ is dropped.
    const std::shared_ptr<TeamVerificationRunner> runner = runner_;
    // Progress is stored without an end time, so the attempt stays open until the final results
    // arrive. The writes are detached so that the checks do not wait for the disk; the queue keeps
    // them in order.
    TeamVerificationRunner::OnUpdate onUpdate = [this, guard, at](const QList<TeamCheckResult>& results) {
        if (!guard.alive())
            return;
        attempts_[at] = attempts_.at(at).update(results);
        notify();
        detach(save(), QStringLiteral("verification progress write"));
    };
    QString repositoryRoot = located.key.path;
    QString verified = worktree;
    QList<TeamCheckResult> results;
    results = co_await runner->run(std::move(onUpdate), std::move(repositoryRoot), std::move(verified));
    guard.check();
    attempts_[at] = attempts_.at(at).update(results, now());
    co_await save();
    guard.check();
    notify();
    // After a time-out the results arrive while the killed tool may still be exiting. Waiting here
    // keeps pending_ set, so the next verification cannot overlap with that process.
    co_await runner->waitForExit();
}

void TeamVerificationController::onTasksChanged()
{
    if (target_) {
        const std::optional<Target> found = find(target_->key());
        // The agent is about to change the files under test, or the task or its worktree is gone;
        // results would no longer describe the task.
        if (!found || isActive(found->task.status) || found->task.worktreePath != target_->task.worktreePath)
            cancel();
    }
    notify();
}

void TeamVerificationController::cancel()
{
    // The flag covers the time before a runner exists: runVerification() reads it after its first
    // write. From then on the runner has to be told directly.
    cancelled_ = true;
    if (runner_)
        runner_->cancel();
}

bool TeamVerificationController::isVerifying(const Target& target) const { return target_ && target_->key() == target.key(); }

bool TeamVerificationController::awaitingExit() const { return runner_ && runner_->currentProcess() != nullptr; }

QCoro::Task<void> TeamVerificationController::prepareClose()
{
    if (closed_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // Stays set when this function fails, so new verifications and selections are refused until
    // cancelClose() clears it.
    closing_ = true;
    cancel();
    if (pending_) {
        QCoro::Task<void> running = pending_->future();
        bool ended = false;
        ended = co_await endsWithin(std::move(running), closeTimeout, *options_.timers);
        guard.check();
        if (!ended)
            throw TeamTimeout(closeTimeout, QStringLiteral("검증이 제한 시간 안에 끝나지 않았습니다."));
    }
    // saveFailed_ describes the latest finished write, so the queue has to run empty before the
    // flag is read.
    co_await writes_.drain();
    guard.check();
    if (saveFailed_)
        throw StateError(QStringLiteral("Verification history is not saved"));
}

void TeamVerificationController::cancelClose()
{
    if (closed_)
        return;
    closing_ = false;
    notify();
}

QCoro::Task<void> TeamVerificationController::close()
{
    if (closed_)
        co_return;
    co_await prepareClose();
    // Reached only when prepareClose() succeeded. If it throws, the controller stays open and the
    // close can be tried again or cancelled.
    closed_ = true;
    disconnect(taskListener_);
}

} // namespace varnel::agent_team_app
