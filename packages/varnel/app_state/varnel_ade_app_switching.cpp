// How the app state changes its root and lets go of its work for another team workspace: every
// change first releases the current workspace through the workbench's close protocol, and only then
// builds a fresh workbench for the new root.
#include "varnel/app_state/varnel_ade_app_state.h"

#include "base/async.h"
#include "varnel/app_state/varnel_app_dialogs.h"
#include "projects_app/registry/project_paths.h"
#include "shell_app/history/workspace_history.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::app {

// `managed_` is read only after the team's count has arrived, so sessions made meanwhile are
// included: 2 team tasks and 1 live conversation give 3.
QCoro::Task<int> VarnelAdeAppState::runningWork()
{
    const LifetimeGuard guard = lifetime_.guard();
    const int tasks = co_await agentTeam_->runningTasks();
    guard.check();
    co_return tasks + (managed_ ? managed_->liveConversations() : 0);
}

QString VarnelAdeAppState::targetNameOf(const QString& path) const
{
    for (const projects_app::ProjectEntry& entry : inputs_.projects->entries()) {
        if (projects_app::isSameProjectPath(entry.path, path) && !entry.name.isEmpty())
            return entry.name;
    }
    // cleanPath drops a trailing slash, since fileName() of `/work/shop/` would be empty; cleaned,
    // it gives `shop`.
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

// Closes the managed sessions of the root that was open at the start, then runs `beforeTeardown`,
// both as a step of the workbench's close; with no workbench the step runs directly. `root_` stays
// untouched, so switching is left to the caller.
QCoro::Task<bool> VarnelAdeAppState::_releaseCurrent(ui::VarnelClosePurpose purpose, std::optional<QString> targetProjectName,
                                                      std::function<QCoro::Task<bool>()> beforeTeardown)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::optional<QString> root = root_;
    // The step runs inside the workbench's close, when this state may already be gone.
    auto finish = [this, guard, root, beforeTeardown]() -> QCoro::Task<bool> {
        // The inner lambda captures nothing: a coroutine copies its parameters into its frame but
        // reaches captures through the lambda object, which may be destroyed while the coroutine
        // is suspended.
        return [](VarnelAdeAppState* self, LifetimeGuard alive, std::optional<QString> openRoot,
                  std::function<QCoro::Task<bool>()> teardown) -> QCoro::Task<bool> {
            if (openRoot && self->managed_) {
                co_await self->managed_->closeProject(*openRoot);
                alive.check();
            }
            if (!teardown)
                co_return true;
            const bool done = co_await teardown();
            co_return done;
        }(this, guard, root, beforeTeardown);
    };
    if (VarnelWorkbenchPort* live = workbench()) {
        const bool released = co_await live->closeWorkspace(finish, purpose, std::move(targetProjectName));
        co_return released;
    }
    const bool released = co_await finish();
    co_return released;
}

void VarnelAdeAppState::_switchTo(std::optional<QString> folder, std::optional<VarnelShellMode> mode)
{
    if (!mounted_)
        return;
    // Must come while `root_` still names the workspace being left; the assignment below
    // overwrites it.
    if (root_ && managed_)
        managed_->finishedDeparture(*root_);
    sidebarCollapsed_ = false;
    const VarnelWorkbenchPort* live = workbench();
    // An explicit mode wins, then that of the workbench on screen, then the last one kept. Read
    // before buildWorkbench(), which replaces the workbench asked here.
    mode_ = mode ? *mode : live ? live->mode() : mode_;
    root_ = folder;
    buildWorkbench();
    emit changed();
    // Detached, so the switch does not wait for either record. An empty folder is handed on here
    // too, while markOpened needs a path.
    if (inputs_.preferences)
        detach(shell_app::rememberWorkspace(*inputs_.preferences, folder, inputs_.scope), QStringLiteral("remembering the workspace"));
    if (folder)
        detach(inputs_.projects->markOpened(*folder), QStringLiteral("marking the opened root"));
}

QCoro::Task<bool> VarnelAdeAppState::_selectProject(QString path, std::optional<VarnelShellMode> mode)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (_isOpen(path))
        co_return true;
    // Checked before the release, so an unavailable folder leaves the current workspace open.
    if (!inputs_.projects->refreshAvailability(path))
        co_return false;
    const bool released = co_await _releaseCurrent(ui::VarnelClosePurpose::switchWorkspace, targetNameOf(path));
    if (!released || !guard.alive())
        co_return false;
    _switchTo(projects_app::normalizeProjectPath(path), mode);
    co_return true;
}

QCoro::Task<void> VarnelAdeAppState::_openWorkspace()
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!inputs_.fileDialogs)
        co_return;
    std::optional<QString> start;
    // The picker starts in the parent of the open root: `/work` for `/work/shop`.
    if (root_)
        start = QFileInfo(QDir::cleanPath(*root_)).path();
    std::optional<QString> picked = co_await shell_app::pickWorkspaceFolder(*inputs_.fileDialogs, start);
    // The state may have gone or been unmounted while the picker was open, and picking the open
    // root changes nothing.
    if (!picked || !guard.alive() || !mounted_ || _isOpen(*picked))
        co_return;
    const QString folder = *picked;
    bool admitted = true;
    // Looked up after the picker closed, and asked before anything is released, so a refusal keeps
    // the current workspace. With no workbench the folder counts as admitted.
    VarnelWorkbenchPort* live = workbench();
    if (live)
        admitted = co_await live->admitFolder(folder, projects_app::ProjectSource::local);
    if (!admitted || !guard.alive() || !mounted_)
        co_return;
    const QString target = targetNameOf(folder);
    const bool released = co_await _releaseCurrent(ui::VarnelClosePurpose::switchWorkspace, target);
    if (released && guard.alive())
        _switchTo(folder);
}

// Registers first, so that targetNameOf can find the entry's name. The answer of _selectProject is
// dropped: a declined switch leaves the project registered.
QCoro::Task<void> VarnelAdeAppState::_addProject(QString path, projects_app::ProjectSource source, std::optional<VarnelShellMode> mode)
{
    const LifetimeGuard guard = lifetime_.guard();
    co_await inputs_.projects->add(path, source);
    guard.check();
    co_await _selectProject(path, mode);
}

QCoro::Task<void> VarnelAdeAppState::_removeProject(QString path)
{
    const LifetimeGuard guard = lifetime_.guard();
    // A reference of its own keeps the registry alive for the removal below, which goes ahead even
    // if the state went during the release.
    const std::shared_ptr<projects_app::ProjectRegistry> projects = inputs_.projects;
    if (_isOpen(path)) {
        const bool released = co_await _releaseCurrent(ui::VarnelClosePurpose::closeWorkspace);
        if (!released)
            co_return;
        if (guard.alive())
            _switchTo(std::nullopt);
    }
    co_await projects->remove(path);
}

QCoro::Task<void> VarnelAdeAppState::_closeWorkspace()
{
    const LifetimeGuard guard = lifetime_.guard();
    const bool released = co_await _releaseCurrent(ui::VarnelClosePurpose::closeWorkspace);
    // Switching to no folder still builds a workbench, one without a root.
    if (released && guard.alive())
        _switchTo(std::nullopt);
}

// Unlike _selectProject, it registers the path as created, does not check availability, takes
// `path` as given for the root and passes no mode, so the current one carries over.
QCoro::Task<bool> VarnelAdeAppState::_openProjectPath(QString path)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!mounted_)
        co_return false;
    if (root_ && projects_app::isSameProjectPath(*root_, path))
        co_return true;
    co_await inputs_.projects->add(path, projects_app::ProjectSource::created);
    guard.check();
    const bool released = co_await _releaseCurrent(ui::VarnelClosePurpose::switchWorkspace, targetNameOf(path));
    if (!released || !guard.alive())
        co_return false;
    _switchTo(path);
    co_return true;
}

// Closes the app-wide features inside the release and disposes the workspace chats after it. It
// never calls _switchTo, so `root_` stays as it was even when the answer is true.
QCoro::Task<bool> VarnelAdeAppState::_prepareTeamWorkspaceChange(QString name)
{
    const LifetimeGuard guard = lifetime_.guard();
    const int running = co_await runningWork();
    if (running > 0) {
        VarnelWorkbenchPort* live = workbench();
        // The question needs a workbench to be shown over; without one, running work stops the
        // change.
        if (!live)
            co_return false;
        const bool goOn = inputs_.askDeparture ? co_await inputs_.askDeparture(live->dialogContext(), running, name)
                                               : co_await askTeamWorkspaceDeparture(live->dialogContext(), running, name);
        if (!goOn || !guard.alive())
            co_return false;
    }
    // Shared with the teardown, which is copied into the close. It turns true only after the
    // features have closed, so false means that is still to do.
    auto tornDown = std::make_shared<bool>(false);
    // Named rather than a temporary of the co_await: GCC 12 destroys such a temporary's captures twice.
    std::function<QCoro::Task<bool>()> teardown = [this, guard, tornDown]() -> QCoro::Task<bool> {
        return [](VarnelAdeAppState* self, LifetimeGuard alive, std::shared_ptr<bool> ran) -> QCoro::Task<bool> {
            alive.check();
            co_await self->_closeAppFeatures();
            *ran = true;
            co_return true;
        }(this, guard, tornDown);
    };
    const bool released = co_await _releaseCurrent(ui::VarnelClosePurpose::switchWorkspace, name, std::move(teardown));
    if (!released)
        co_return false;
    guard.check();
    // The workbench left the window while its close waited, so its finish step never ran.
    if (!*tornDown)
        co_await _closeAppFeatures();
    guard.check();
    // Left until the release succeeded, so a declined change does not dispose the workspace chats.
    if (builderSessions_)
        co_await builderSessions_->dispose();
    co_return true;
}

} // namespace varnel::app
