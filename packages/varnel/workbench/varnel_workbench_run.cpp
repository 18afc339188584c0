// Run and preview control: which detected target to start, when the preview goes on screen, and
// what the status bar says when a run cannot start.

#include "varnel/workbench/varnel_workbench_state.h"

#include "base/async.h"
#include "base/failures.h"
#include "core/domain/workspace_trust.h"
#include "runner/targets/detect_run_targets.h"
#include "runner/targets/run_prerequisite_check.h"
#include "settings_app/terminal/terminal_shell_profile.h"
#include "settings_app/trust/workspace_trust_store.h"
#include "toolchain/launcher/posix_login_shell.h"
#include "workspace/repository/repository_resolver.h"

#include <QPointer>

namespace varnel::app {

using runner::RunTarget;
using runner::RunTargetKind;

namespace {

// Decides the route a target takes: _run sends these kinds to _runPreview and others to a terminal
// run, and _previewTarget picks from these kinds alone.
bool isPreviewTarget(const RunTarget& target)
{
    return target.kind == RunTargetKind::flutterApp || target.kind == RunTargetKind::jasprWeb;
}

} // namespace

WorkbenchRunOperations VarnelWorkbenchState::ownRunOperations()
{
    const QPointer<VarnelWorkbenchState> self(this);
    // Turns a member coroutine into a plain callback. The inner lambda copies the QPointer and the
    // member pointer, so it depends neither on this local helper nor on the workbench still
    // existing when it is called.
    auto later = [self](QCoro::Task<void> (VarnelWorkbenchState::*step)()) {
        return [self, step] {
            if (self)
                detach((self->*step)(), QStringLiteral("run control"));
        };
    };
    WorkbenchRunOperations operations;
    operations.runPrimary = later(&VarnelWorkbenchState::_runPrimary);
    operations.rerunActive = later(&VarnelWorkbenchState::_rerunActive);
    operations.stopActiveRun = later(&VarnelWorkbenchState::_stopActiveRun);
    operations.runTargetById = [self](QString id) {
        if (self)
            detach(self->_runTargetById(std::move(id)), QStringLiteral("running a target"));
    };
    operations.run = [self](RunTarget target) {
        if (self)
            detach(self->_run(std::move(target)), QStringLiteral("running a target"));
    };
    operations.togglePreviewInspect = [self] {
        if (self)
            self->_togglePreviewInspect();
    };
    return operations;
}

// The old list stays in use until detection has finished, then is replaced as a whole. Code that
// needs a steady list across a wait therefore takes its own copy of runTargets_.
QCoro::Task<void> VarnelWorkbenchState::_detectRunTargets(QString root)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<QList<RunTarget>> detecting = runner::detectRunTargets(root);
    QList<RunTarget> found = co_await std::move(detecting);
    if (!(guard.alive() && mounted_))
        co_return;
    runTargets_ = std::move(found);
    emit changed();
}

QCoro::Task<void> VarnelWorkbenchState::_refreshRunTargets()
{
    if (!root_)
        co_return;
    QCoro::Task<void> detecting = _detectRunTargets(*root_);
    co_await std::move(detecting);
}

// The primary target is simply the first one detected. Detection runs again only when the list is
// empty, so a list that is already filled is used as it stands.
QCoro::Task<void> VarnelWorkbenchState::_runPrimary()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (runTargets_.isEmpty()) {
        QCoro::Task<void> refreshing = _refreshRunTargets();
        co_await std::move(refreshing);
    }
    if (!(guard.alive() && mounted_))
        co_return;
    if (runTargets_.isEmpty()) {
        setRunStatusText(noRunTargetText);
        co_return;
    }
    QCoro::Task<void> running = _run(runTargets_.first());
    co_await std::move(running);
}

// An id that is not in the list gets one fresh detection and a second lookup. If it is still
// unknown, the request ends without a status text.
QCoro::Task<void> VarnelWorkbenchState::_runTargetById(QString id)
{
    if (!localCommandAllowed(QStringLiteral("run.start")))
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // Capturing id by reference holds across the wait below because the parameter lives in the
    // coroutine frame. A copy of the target is returned, since detection may replace the list.
    auto find = [this, &id]() -> std::optional<RunTarget> {
        for (const RunTarget& target : std::as_const(runTargets_))
            if (target.id() == id)
                return target;
        return std::nullopt;
    };
    std::optional<RunTarget> target = find();
    if (!target) {
        QCoro::Task<void> refreshing = _refreshRunTargets();
        co_await std::move(refreshing);
        if (!(guard.alive() && mounted_))
            co_return;
        target = find();
    }
    if (!target)
        co_return;
    QCoro::Task<void> running = _run(*target);
    co_await std::move(running);
}

// Builds the check now but leaves running it to whoever calls the returned function. That function
// shares ownership of the check and copies the target, so both last as long as it does.
terminal_app::TerminalPreflight VarnelWorkbenchState::runPreflight(const RunTarget& target)
{
    std::shared_ptr<const toolchain::LoginShell> shell;
    // The check uses the shell of the terminal profile if one is set, and the host's login shell
    // if there is no profile or its shell is empty.
    if (terminalProfile_ && !terminalProfile_->shell.shell().isEmpty())
        shell = std::make_shared<toolchain::PosixLoginShell>(terminalProfile_->shell);
    else
        shell = terminal_app::TerminalSessionManager::hostLoginShell(nullptr);
    auto check = std::make_shared<runner::RunPrerequisiteCheck>(launcher_, std::move(shell),
                                                                terminalProfile_ ? terminalProfile_->environment : core::EnvironmentMap{},
                                                                &timers_, runPreflightTimeout);
    return [check, target]() { return check->unmetReason(target); };
}

// Preview targets are docked and passed to _runPreview. Other targets start in the terminal pane,
// after a profile error has been ruled out, and bring their companion previews on screen with
// them.
QCoro::Task<void> VarnelWorkbenchState::_run(RunTarget target)
{
    // 1.
    if (isPreviewTarget(target)) {
        dockPreview();
        QCoro::Task<void> previewing = _runPreview(std::move(target));
        co_await std::move(previewing);
        co_return;
    }
    // 2.
    const QPointer<terminal_app::TerminalSessionManager> manager = terminals_.get();
    if (!manager)
        co_return;
    if (terminalProfile_ && terminalProfile_->error) {
        setRunStatusText(*terminalProfile_->error);
        co_return;
    }
    // 3.
    const LifetimeGuard guard = lifetime_.guard();
    setBottomTab(terminal_app::BottomPaneTab::terminal);
    setRunStatusText({});
    terminal_app::TerminalPreflight preflight = runPreflight(target);
    // 4.
    const QList<RunTarget> all = runTargets_;
    // The first companion becomes the selected preview and is docked before the run starts, so the
    // preview is already on screen while the stack comes up. The copied list keeps this choice and
    // the run on the same targets even if a detection finishes meanwhile.
    const QList<RunTarget> companions = target.companionTargets(all);
    if (!companions.isEmpty()) {
        setPreviewRunTarget(companions.first().id());
        dockPreview();
    }
    // 5.
    try {
        // If this throws, the reason reaches the status bar only while the workbench is mounted
        // and still uses this same manager. A late failure from a replaced manager must not
        // overwrite the status of the current one.
        QCoro::Task<terminal_app::TerminalSessionManager::EntryPtr> running = manager->runTarget(target, all, std::move(preflight));
        co_await std::move(running);
    } catch (...) {
        // 6.
        if (guard.alive() && mounted_ && manager && terminals_.get() == manager.data())
            setRunStatusText(runFailedPrefix + _reasonOf(std::current_exception()));
    }
}

// Opens the target as a preview, either by itself or as the front end of a stack that is already
// running. It does not dock the preview; _run and checkAutomaticPreviewStart do that before
// calling it.
QCoro::Task<void> VarnelWorkbenchState::_runPreview(RunTarget target)
{
    // 1.
    const QPointer<terminal_app::TerminalSessionManager> manager = terminals_.get();
    if (!manager)
        co_return;
    if (terminalProfile_ && terminalProfile_->error) {
        setRunStatusText(*terminalProfile_->error);
        co_return;
    }
    // 2. One rebuild.
    const LifetimeGuard guard = lifetime_.guard();
    terminal_app::TerminalPreflight preflight = runPreflight(target);
    // The three fields are written directly, not through their setters, so the one signal below
    // covers them all.
    previewRunTarget_ = target.id();
    bottomTab_ = terminal_app::BottomPaneTab::terminal;
    runStatusText_.clear();
    emit changed();
    // 3. A stack that already runs starts this front end itself, with its own arguments.
    RunTarget opened = target;
    std::optional<QString> parent;
    // Looks for the first running stack that has this target as a companion. With stacks A
    // (stopped) and B (running, paired with the target), A is skipped, opened becomes B's version
    // of the target and parent becomes B's id. Without a match the target opens unchanged and has
    // no parent.
    for (const RunTarget& stack : std::as_const(runTargets_)) {
        if (stack.kind != RunTargetKind::serverpodStack || !manager->runningFor(stack.id()))
            continue;
        const QList<RunTarget> companions = stack.companionTargets({target});
        if (companions.isEmpty())
            continue;
        opened = companions.first();
        parent = stack.id();
        break;
    }
    // 4.
    try {
        QCoro::Task<terminal_app::TerminalSessionManager::EntryPtr> opening = manager->openPreview(opened, parent, std::move(preflight));
        co_await std::move(opening);
    } catch (...) {
        // 5.
        if (guard.alive() && mounted_ && manager && terminals_.get() == manager.data())
            setRunStatusText(previewFailedPrefix + _reasonOf(std::current_exception()));
    }
}

// Restarts the run behind the active terminal entry. With no entry, or a plain shell that carries
// no run target id, it falls back to _runPrimary.
QCoro::Task<void> VarnelWorkbenchState::_rerunActive()
{
    // 1.
    const QPointer<terminal_app::TerminalSessionManager> manager = terminals_.get();
    const terminal_app::TerminalSessionManager::EntryPtr active = manager ? manager->active() : nullptr;
    if (!active || !active->runTargetId) {
        QCoro::Task<void> running = _runPrimary();
        co_await std::move(running);
        co_return;
    }
    // 2.
    const LifetimeGuard guard = lifetime_.guard();
    setBottomTab(terminal_app::BottomPaneTab::terminal);
    setRunStatusText({});
    // The active entry may belong to another run, so the owner is the one restarted. An entry
    // without an owner stands for itself.
    terminal_app::TerminalSessionManager::EntryPtr owner = manager->ownerEntryFor(active->id);
    if (!owner)
        owner = active;
    // 3.
    std::optional<RunTarget> found;
    for (const RunTarget& target : std::as_const(runTargets_)) {
        // Both ids are compared because a preview's terminal entry is filed under previewRunId,
        // while an ordinary run may carry the target's own id.
        if (owner->runTargetId && (target.id() == *owner->runTargetId || target.previewRunId() == *owner->runTargetId)) {
            found = target;
            break;
        }
    }
    const QList<RunTarget> all = runTargets_;
    // 4.
    try {
        QCoro::Task<bool> restarting = manager->restart(owner->id);
        const bool restarted = co_await std::move(restarting);
        // The manager is tested again because it may have been destroyed during the restart, which
        // clears the QPointer. A restart that reports false starts nothing further.
        if (restarted && manager && found && found->kind == RunTargetKind::serverpodStack) {
            // The stack's companions were stopped with it; running it again brings them back.
            QCoro::Task<terminal_app::TerminalSessionManager::EntryPtr> running = manager->runTarget(*found, all);
            co_await std::move(running);
        }
    } catch (...) {
        // 5.
        if (guard.alive() && mounted_ && manager && terminals_.get() == manager.data())
            setRunStatusText(runFailedPrefix + _reasonOf(std::current_exception()));
    }
}

QCoro::Task<void> VarnelWorkbenchState::_stopActiveRun()
{
    const QPointer<terminal_app::TerminalSessionManager> manager = terminals_.get();
    const terminal_app::TerminalSessionManager::EntryPtr active = manager ? manager->active() : nullptr;
    // A plain shell is closed or killed from its tab, never stopped as a run.
    if (!active || !active->runTargetId)
        co_return;
    QCoro::Task<void> stopping = manager->stopRun(active->id);
    co_await std::move(stopping);
}

// The running entry is looked up by the preview run id, the key previews are filed under. If
// nothing runs under it, there is nothing to stop.
QCoro::Task<void> VarnelWorkbenchState::_stopPreview(RunTarget target)
{
    const QPointer<terminal_app::TerminalSessionManager> manager = terminals_.get();
    if (!manager)
        co_return;
    const terminal_app::TerminalSessionManager::EntryPtr running = manager->runningFor(target.previewRunId());
    if (!running)
        co_return;
    QCoro::Task<void> stopping = manager->stopRun(running->id);
    co_await std::move(stopping);
}

void VarnelWorkbenchState::_showPreviewOutput(const RunTarget& target)
{
    if (terminals_) {
        terminal_app::TerminalSessionManager::EntryPtr last;
        // The loop goes on after a match so that the last entry wins: with two entries for the
        // same preview, the second one is activated.
        for (const auto& entry : terminals_->entries())
            if (entry->runTargetId == target.previewRunId())
                last = entry;
        if (last)
            terminals_->activate(last->id);
    }
    // The terminal pane opens even when no entry was found, so the command always has a visible
    // effect.
    showBottomPane(terminal_app::BottomPaneTab::terminal);
}

// The chosen target wins if it is still listed and can be previewed; otherwise the first
// previewable one does. With a stack, A and B listed, where A and B are previewable, choosing B
// gives B, while no choice or a vanished id gives A. Without a previewable target the result is
// empty.
std::optional<RunTarget> VarnelWorkbenchState::_previewTarget() const
{
    std::optional<RunTarget> first;
    for (const RunTarget& target : runTargets_) {
        if (!isPreviewTarget(target))
            continue;
        if (previewRunTarget_ && target.id() == *previewRunTarget_)
            return target;
        if (!first)
            first = target;
    }
    return first;
}

QString VarnelWorkbenchState::_reasonOf(std::exception_ptr error)
{
    // Rethrowing is the way to reach the type behind an exception_ptr. The two known error types
    // supply their own message, and anything else goes through currentExceptionText.
    try {
        std::rethrow_exception(error);
    } catch (const StateError& failure) {
        return failure.message();
    } catch (const VarnelError& failure) {
        return failure.text();
    } catch (...) {
        return currentExceptionText(std::current_exception());
    }
}

// Any doubt counts as not trusted: no store, no open root, or a lookup that throws. Callers can
// therefore treat true as a recorded decision.
bool VarnelWorkbenchState::rootIsTrusted() const
{
    settings_app::WorkspaceTrustStore* store = projectServices_.trustStore;
    if (!store || !root_)
        return false;
    try {
        return store->currentTrustOf(store->resolver().locate(*root_).key) == core::WorkspaceTrust::trusted;
    } catch (...) {
        return false;
    }
}

// Starts the preview by itself at most once for as long as chatPreviewStarted_ stays set. Calls
// made before the root, the terminals or a preview target exist leave the flag alone, so a later
// call can still do the start.
void VarnelWorkbenchState::checkAutomaticPreviewStart()
{
    if (chatPreviewStarted_ || !mounted_ || !root_ || !terminals_)
        return;
    const std::optional<RunTarget> target = _previewTarget();
    if (!target)
        return;
    // Set before the trust and idle tests, so the first call that finds a target uses up the
    // attempt whatever those tests say.
    chatPreviewStarted_ = true;
    // Starting the toolchain runs the project's own build hooks: a folder nobody trusted starts
    // nothing by itself, and trusting it later does not start it behind the person's back.
    if (!rootIsTrusted())
        return;
    // A preview that is no longer idle was already started some other way and is left as it is.
    if (!std::holds_alternative<runner::PreviewIdle>(terminals_->previewStateFor(target->previewRunId())))
        return;
    dockPreview();
    detach(_runPreview(*target), QStringLiteral("starting the preview"));
}

} // namespace varnel::app
