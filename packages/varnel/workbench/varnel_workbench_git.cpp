// The workbench's git status: one read after a burst of writes, and late reads dropped.

#include "varnel/workbench/varnel_workbench_state.h"

namespace varnel::app {

namespace {

// Finishes at once without touching any state, so the controller's after-write callback still has
// a task to return when the workbench state is gone.
QCoro::Task<void> noRefresh()
{
    co_return;
}

} // namespace

// Replaces the status service and the controller together. A null `workspace` leaves the state
// with no controller, while status reads still follow `status`.
void VarnelWorkbenchState::attachGit(std::shared_ptr<workspace::GitStatusService> status,
                                     std::unique_ptr<source_control_app::GitWorkspaceService> workspace)
{
    gitStatusService_ = std::move(status);
    dropGitController();
    if (!workspace)
        return;
    // The callbacks hold a raw `this`, so each tests the guard before it reaches a member.
    const LifetimeGuard guard = lifetime_.guard();
    gitController_ = std::make_unique<source_control_app::GitWorkspaceController>(
        std::move(workspace),
        [this, guard] { return guard.alive() && (!inputs_.localAllowed || inputs_.localAllowed()); },
        // The panel re-reads itself after a write; the workbench only refreshes the status.
        [this, guard]() { return guard.alive() ? refreshGitStatus(false) : noRefresh(); });
    connect(gitController_.get(), &source_control_app::GitWorkspaceController::changed, this, &VarnelWorkbenchState::changed);
}

void VarnelWorkbenchState::dropGitController()
{
    if (!gitController_)
        return;
    // Cut the signals first, so nothing emitted during disposal is passed on as a change of this
    // state.
    disconnect(gitController_.get(), nullptr, this, nullptr);
    gitController_->dispose();
    gitController_.reset();
}

void VarnelWorkbenchState::scheduleGitStatusRefresh()
{
    if (!gitStatusService_ || !mounted_)
        return;
    // Each call takes a newer timer number: of three calls within one delay, all three sleep but
    // only the third goes on to read.
    detach(gitRefreshAfterDelay(gitTimer_.next()), QStringLiteral("the git status refresh"));
}

QCoro::Task<void> VarnelWorkbenchState::gitRefreshAfterDelay(quint64 timer)
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await timers_.sleep(gitRefreshDelay);
    // `alive()` must come first, because the other tests read members.
    if (!(guard.alive() && mounted_) || !gitTimer_.isCurrent(timer))
        co_return;
    co_await refreshGitStatus();
}

QCoro::Task<void> VarnelWorkbenchState::refreshGitStatus(bool refreshWrites)
{
    const LifetimeGuard guard = lifetime_.guard();
    // This local share keeps the service alive across the awaits, even if `attachGit` replaces the
    // member.
    const std::shared_ptr<workspace::GitStatusService> service = gitStatusService_;
    if (!mounted_ || !service)
        co_return;
    // Outdates any refresh still sleeping, since this read takes its place.
    gitTimer_.next();
    const quint64 generation = gitGeneration_.next();
    gitLoading_ = true;
    emit changed();
    // Both reads run at once; the service keeps nothing but the root.
    QCoro::Task<workspace::GitStatus> statusRead = service->read();
    QCoro::Task<std::optional<QString>> branchRead = service->readBranch();
    workspace::GitStatus status = co_await std::move(statusRead);
    std::optional<QString> branch = co_await std::move(branchRead);
    // If read 5 starts while read 4 waits, 4 stops here and leaves the loading flag for 5 to
    // clear.
    if (!(guard.alive() && mounted_) || !gitGeneration_.isCurrent(generation))
        co_return;
    // The badges are taken before `status` is moved from.
    changeBadges_ = source_control_app::changeBadgesOf(status);
    gitStatus_ = std::move(status);
    gitBranch_ = std::move(branch);
    gitLoading_ = false;
    emit changed();
    if (refreshWrites && navigationTab_ == search_app::NavigationTab::sourceControl && gitController_) {
        co_await gitController_->refresh();
    }
}

} // namespace varnel::app
