/*
 * Keeps the state the source-control UI watches and puts reads and writes in order through
 * `refreshing_` and `writing_`. Staging, committing and pushing each copy a snapshot, wrap the
 * service call in a `Work` and pass it to `action`. That method refuses it or runs it, turns a git
 * failure into a notice, reads the state again and then calls the after-write callback. Changes
 * are announced through `notify`, which is silent once `closed_` is set.
 */
#include "source_control_app/git/git_workspace_controller.h"

#include "base/async.h"

namespace varnel::source_control_app {

GitWorkspaceController::GitWorkspaceController(std::unique_ptr<GitWorkspaceService> service, CanWrite canWrite,
                                               AfterWrite afterWrite, QObject* parent)
    : QObject(parent), service_(std::move(service)), canWrite_(std::move(canWrite)), afterWrite_(std::move(afterWrite))
{
}

GitWorkspaceController::~GitWorkspaceController() { dispose(); }

void GitWorkspaceController::notify()
{
    if (!closed_)
        emit changed();
}

// Every continuation after a wait asks `guard.alive()` before `closed_`: the controller may have been
// destroyed while the service finished its cancelled run.

QCoro::Task<void> GitWorkspaceController::refresh()
{
    if (closed_ || writing_)
        co_return;
    if (refreshing_) {
        // A flag, not a counter: three requests during one read lead to a single further read.
        refreshQueued_ = true;
        co_return;
    }
    const LifetimeGuard guard = lifetime_.guard();
    refreshing_ = true;
    notify();
    std::optional<GitWorkspaceSnapshot> read;
    std::optional<GitWriteFailure> failure;
    std::exception_ptr escaped;
    try {
        read = co_await service_->read();
    } catch (const GitWriteFailure& readFailure) {
        failure = readFailure;
    } catch (...) {
        // Held back so that `refreshing_` is cleared and announced first; rethrown at once, it
        // would leave writes blocked.
        escaped = std::current_exception();
    }
    if (!guard.alive() || closed_)
        co_return;
    if (read) {
        // A failed read keeps the previous snapshot on show and sets `failure_` beside it.
        snapshot_ = read;
        failure_.reset();
    } else if (failure) {
        failure_ = failure;
    }
    // Must be cleared before the queued refresh starts, which would otherwise just queue itself
    // again.
    refreshing_ = false;
    notify();
    if (refreshQueued_) {
        refreshQueued_ = false;
        detach(refresh(), QStringLiteral("queued git refresh"));
    }
    if (escaped)
        std::rethrow_exception(escaped);
}

// Returns true when the work ended without an exception. `pushSnapshot` goes into a failure
// notice, so that a retry can push the same state again; other writes pass it empty.
QCoro::Task<bool> GitWorkspaceController::action(Work work, std::optional<GitWorkspaceSnapshot> pushSnapshot)
{
    // `canWrite_` comes last, so it is not asked when the controller's own state already forbids
    // the write.
    if (closed_ || writing_ || refreshing_ || failure_ || !canWrite_())
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    writing_ = true;
    notify();
    bool done = false;
    std::exception_ptr escaped;
    try {
        co_await work();
        done = true;
    } catch (const GitWriteFailure& failure) {
        if (guard.alive() && !closed_)
            notice_ = GitWriteProblem{failure, pushSnapshot};
    } catch (...) {
        escaped = std::current_exception();
    }
    if (guard.alive() && !closed_) {
        // Has to precede the refresh, which returns at once while `writing_` is set.
        writing_ = false;
        notify();
        co_await refresh();
        if (guard.alive() && !closed_) {
            // The copy in the coroutine frame keeps the callback alive if the controller is
            // destroyed while it runs.
            const AfterWrite afterWrite = afterWrite_;
            co_await afterWrite();
        }
    }
    if (escaped)
        std::rethrow_exception(escaped);
    co_return done;
}

QCoro::Task<void> GitWorkspaceController::stage(QString path)
{
    if (!snapshot_)
        co_return;
    const GitWorkspaceSnapshot snapshot = *snapshot_;
    // The direction follows the snapshot on show. If the index has changed since, the service
    // refuses with `changed` instead of toggling the wrong way.
    const bool staged = snapshot.staged.contains(path);
    const Work work = [this, snapshot, path, staged]() -> QCoro::Task<void> {
        co_await service_->stage(snapshot, path, staged);
    };
    const std::optional<GitWorkspaceSnapshot> noPushSnapshot;
    co_await action(work, noPushSnapshot);
}

QCoro::Task<bool> GitWorkspaceController::commit(QString message)
{
    if (!snapshot_)
        co_return false;
    const GitWorkspaceSnapshot snapshot = *snapshot_;
    const LifetimeGuard guard = lifetime_.guard();
    const Work work = [this, guard, snapshot, message]() -> QCoro::Task<void> {
        GitCommitted committed;
        committed = co_await service_->commit(snapshot, message);
        // Set inside the work, so the notice is in place when `action` next notifies.
        if (guard.alive() && !closed_)
            notice_ = committed;
    };
    const std::optional<GitWorkspaceSnapshot> noPushSnapshot;
    bool done = false;
    done = co_await action(work, noPushSnapshot);
    co_return done;
}

QCoro::Task<void> GitWorkspaceController::push(std::optional<GitWorkspaceSnapshot> given)
{
    // The chosen snapshot goes to the service and, on failure, into the notice, so repeated
    // retries keep pushing the same commit.
    const std::optional<GitWorkspaceSnapshot> snapshot = given ? given : snapshot_;
    if (!snapshot)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const Work work = [this, guard, snapshot]() -> QCoro::Task<void> {
        GitPushed pushed;
        pushed = co_await service_->push(*snapshot);
        if (guard.alive() && !closed_)
            notice_ = pushed;
    };
    co_await action(work, snapshot);
}

void GitWorkspaceController::dismiss()
{
    if (closed_)
        return;
    // Clears the notice alone; a failed read stays in `failure_` and still blocks writes.
    notice_.reset();
    notify();
}

void GitWorkspaceController::dispose()
{
    // The destructor calls this again after an explicit dispose, so a second call must do nothing.
    if (closed_)
        return;
    closed_ = true;
    service_->close();
}

} // namespace varnel::source_control_app
