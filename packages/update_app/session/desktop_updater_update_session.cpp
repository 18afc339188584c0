/*
 * Drives the updater controller and turns what it reports into one current status. Statuses arrive
 * on two paths: the controller's changed signal, translated state by state, and the results or
 * exceptions of the calls made here. check(), download() and install() go through once(), which
 * joins a call to a run of the same name still in progress, while the recovery has a shared
 * operation of its own. A check waits for a started recovery, and a failed recovery sets
 * holdFailure_ so that the next check leaves its message in view.
 */
#include "update_app/session/desktop_updater_update_session.h"

#include "base/failures.h"

namespace varnel::update_app {

using namespace desktop_updater;

std::optional<VarnelUpdateStatus> varnelUpdateStatusOfState(const UpdateState& state)
{
    // A state alone does not tell whether the install belongs to an earlier run, so
    // interruptedInstall is false here; recover() sets the status again with it true.
    if (const auto* failed = std::get_if<UpdateFailed>(&state))
        return VarnelUpdateFailed{currentExceptionText(failed->error), false, true};
    if (std::holds_alternative<UpdateInstalling>(state))
        return VarnelUpdateInstalling{};
    if (const auto* ready = std::get_if<UpdateReadyToInstall>(&state))
        return VarnelUpdateReady{ready->required};
    if (const auto* downloading = std::get_if<UpdateDownloading>(&state))
        return VarnelUpdateDownloading{downloading->receivedBytes, downloading->totalBytes};
    if (std::holds_alternative<UpdateChecking>(state))
        return VarnelUpdateChecking{};
    return std::nullopt;
}

VarnelUpdateStatus varnelUpdateStatusOfCheck(const ManualUpdateCheckResult& result)
{
    if (const auto* failed = std::get_if<ManualUpdateCheckFailed>(&result))
        return VarnelUpdateFailed{currentExceptionText(failed->error), false, true};
    if (const auto* blocked = std::get_if<ManualUpdateCheckBlockedBySupportPolicy>(&result))
        return VarnelUpdateBlocked{blocked->descriptor.version};
    if (const auto* fresh = std::get_if<ManualUpdateCheckFreshInstallRequired>(&result))
        return VarnelUpdateFreshInstall{fresh->descriptor.version};
    if (const auto* available = std::get_if<ManualUpdateCheckAvailable>(&result))
        return VarnelUpdateAvailable{available->descriptor.version, available->descriptor.buildNumber, available->mandatory};
    // Whatever matched no branch above counts as up to date, so a new kind of result needs its own
    // branch or it will be shown as this.
    return VarnelUpdateUpToDate{};
}

DesktopUpdaterUpdateSession::DesktopUpdaterUpdateSession(std::unique_ptr<UpdateRecoveryStore> recoveryStore,
                                                         std::unique_ptr<DesktopUpdaterController> controller, UpdateRestartFunction restart)
    : VarnelUpdateSession(VarnelUpdateIdle{}),
      recoveryStore_(std::move(recoveryStore)),
      controller_(std::move(controller)),
      restart_(std::move(restart))
{
    connect(controller_.get(), &DesktopUpdaterController::changed, this, [this] {
        if (auto status = varnelUpdateStatusOfState(controller_->state()))
            set(std::move(*status));
    });
}

void DesktopUpdaterUpdateSession::failWith(std::exception_ptr error, bool interruptedInstall)
{
    set(VarnelUpdateFailed{currentExceptionText(error), interruptedInstall, true});
}

QCoro::Task<void> DesktopUpdaterUpdateSession::once(QString name, std::function<QCoro::Task<void>()> operation)
{
    SharedOperation<void> shared;
    // The shared operation is copied out of the entry, because runOnce() removes that entry before
    // the waiting callers resume.
    if (const auto entry = running_.constFind(name); entry != running_.constEnd()) {
        shared = entry->operation;
    } else {
        // The id ties a run to its entry, so that a run ending late cannot remove the entry of a
        // newer run with the same name.
        const quint64 id = ++nextRunId_;
        shared = SharedOperation<void>(runOnce(name, id, operation));
        // One that finished without waiting has nothing left to share.
        if (!shared.isCompleted())
            running_.insert(name, Running{id, shared});
    }
    QCoro::Task<void> waiting = shared.future();
    co_await std::move(waiting);
}

// The name and the operation are taken by value so that they live in the coroutine's frame while
// it is suspended.
QCoro::Task<void> DesktopUpdaterUpdateSession::runOnce(QString name, quint64 id, std::function<QCoro::Task<void>()> operation)
{
    std::exception_ptr failure;
    try {
        co_await operation();
    } catch (...) {
        failure = std::current_exception();
    }
    // The entry goes before the failure is rethrown, so a failed run frees its name as well and
    // the next call starts afresh.
    const auto entry = running_.constFind(name);
    if (entry != running_.constEnd() && entry->id == id)
        running_.remove(name);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> DesktopUpdaterUpdateSession::check()
{
    return once(QStringLiteral("check"), [this] { return checkNow(); });
}

QCoro::Task<void> DesktopUpdaterUpdateSession::download()
{
    return once(QStringLiteral("download"), [this] { return downloadNow(); });
}

QCoro::Task<void> DesktopUpdaterUpdateSession::install()
{
    return once(QStringLiteral("install"), [this] { return installNow(); });
}

QCoro::Task<void> DesktopUpdaterUpdateSession::checkNow()
{
    // Without this wait the tests below could read a status that the recovery is about to replace.
    // A recovery that was not started is not waited for.
    if (recovery_.isStarted()) {
        QCoro::Task<void> recovering = recovery_.future();
        co_await std::move(recovering);
    }
    // This refers to the live status, so both tests on it have to come before the set() below,
    // which overwrites it.
    const VarnelUpdateStatus& current = status();
    if (std::holds_alternative<VarnelUpdateInstalling>(current) || std::holds_alternative<VarnelUpdateReady>(current)
        || std::holds_alternative<VarnelUpdateDownloading>(current))
        co_return;
    // After a failed recovery the first check clears the flag and returns with the message still
    // shown; the second finds the flag false and asks the controller.
    if (holdFailure_ && std::holds_alternative<VarnelUpdateFailed>(current)) {
        holdFailure_ = false;
        co_return;
    }
    set(VarnelUpdateChecking{});
    ManualUpdateCheckResult result;
    std::exception_ptr failure;
    try {
        // Signals from the controller may set statuses during this wait; the status of the result
        // is set afterwards and has the last word.
        result = co_await controller_->checkForUpdates();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(failure);
    else
        set(varnelUpdateStatusOfCheck(result));
}

// Completes normally even when the step throws, so callers of download(), install() and
// openFreshInstall() learn of a failure from the status alone.
QCoro::Task<void> DesktopUpdaterUpdateSession::failingInto(std::function<QCoro::Task<void>()> step)
{
    std::exception_ptr failure;
    try {
        co_await step();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        failWith(failure);
}

QCoro::Task<void> DesktopUpdaterUpdateSession::downloadNow()
{
    // Success sets nothing here: progress and the ready status come through the controller's
    // changed signal.
    return failingInto([this] { return controller_->downloadUpdate(); });
}

// The status changes before restart_ runs, so whatever the program does ahead of the restart
// already counts as installing, and a check made meanwhile returns early.
QCoro::Task<void> DesktopUpdaterUpdateSession::installNow()
{
    set(VarnelUpdateInstalling{});
    return failingInto([this] {
        const std::function<QCoro::Task<void>()> restart = [this] { return controller_->restartApp(); };
        return restart_(restart);
    });
}

QCoro::Task<void> DesktopUpdaterUpdateSession::openFreshInstall()
{
    // Not routed through once(), so two calls run the step twice.
    return failingInto([this] { return controller_->openFreshInstallDownload(); });
}

QCoro::Task<void> DesktopUpdaterUpdateSession::recoverPendingInstall()
{
    if (!recovery_.isStarted())
        recovery_ = SharedOperation<void>(recover());
    return recovery_.future();
}

QCoro::Task<void> DesktopUpdaterUpdateSession::recover()
{
    std::exception_ptr failure;
    try {
        co_await controller_->recoverPendingInstall();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Set before failWith(), which emits statusChanged, so that a check started by a listener
        // already finds the flag.
        holdFailure_ = true;
        failWith(failure, true);
        co_return;
    }
    // The controller can also end in a failed state without throwing. The changed listener may
    // have shown that failure already; this marks it as an interrupted install.
    if (const auto* failed = std::get_if<UpdateFailed>(&controller_->state())) {
        holdFailure_ = true;
        failWith(failed->error, true);
    } else if (std::holds_alternative<UpdateInstalling>(controller_->state())) {
        set(VarnelUpdateInstalling{});
    }
}

} // namespace varnel::update_app
