// Adding projects and folder trust: every folder is admitted with a recorded or asked trust decision
// before it becomes the workspace, and the project switcher's picks and removals are confirmed here.

#include "varnel/workbench/varnel_workbench_state.h"

#include "projects_app/registry/project_paths.h"
#include "renewal_app/navigation/renewal_navigation_request.h"
#include "settings_app/trust/confirm_workspace_trust.h"

#include "base/failures.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace varnel::app {

namespace {

Q_LOGGING_CATEGORY(workspaceTrustLog, "varnel.workspace_trust")

} // namespace

// The result says whether the folder may become the workspace, not whether it is trusted. Created
// and cloned folders always pass; a local one needs an answer from the person. Callers wait for
// this before calling addProject.
QCoro::Task<bool> VarnelWorkbenchState::admitFolder(QString path, projects_app::ProjectSource source)
{
    const LifetimeGuard guard = lifetime_.guard();
    settings_app::WorkspaceTrustStore* store = projectServices_.trustStore;
    switch (source) {
    case projects_app::ProjectSource::created:
        if (store) {
            QCoro::Task<void> writing = _writeTrust([store, path]() -> QCoro::Task<void> {
                QCoro::Task<bool> recording = store->trustCreated(path);
                co_await std::move(recording);
            });
            // Waiting here means the trust record was written, or its failure logged, before the
            // caller opens the folder. A failed write does not keep a created project out.
            co_await std::move(writing);
        }
        co_return true;
    case projects_app::ProjectSource::cloned:
        // The clone outcome carries its own decision, recorded with it.
        co_return true;
    case projects_app::ProjectSource::local:
        break;
    }
    // Without a store the decision can be neither asked nor recorded, so nothing is admitted unasked.
    if (!store)
        co_return false;
    try {
        QCoro::Task<std::optional<core::WorkspaceTrust>> confirming = settings_app::confirmWorkspaceTrust(
            *store, inputs_.dialogContext, path, settings_app::TrustReason::opened, std::nullopt, projectServices_.trustQuestion);
        const std::optional<core::WorkspaceTrust> answer = co_await std::move(confirming);
        // Any answer admits the folder, including one that withholds trust. Only a question left
        // without an answer turns it away.
        co_return answer.has_value();
    } catch (...) {
        // The person was not stopped by the failure; the folder stays without a record, so it reads
        // as untrusted.
        qCWarning(workspaceTrustLog).noquote()
            << QStringLiteral("Could not confirm the workspace trust decision.") << currentExceptionText(std::current_exception());
    }
    co_return true;
}

// Runs a trust write and turns a failure into a log line, so callers can go on regardless. The
// function object is taken by value on purpose: the lambdas passed in are coroutines that read
// their captures after suspending, and this frame keeps those captures alive until the write ends.
QCoro::Task<void> VarnelWorkbenchState::_writeTrust(std::function<QCoro::Task<void>()> write)
{
    try {
        // The call itself sits inside the try, so an exception thrown while the task is being
        // created is logged as well.
        QCoro::Task<void> writing = write();
        co_await std::move(writing);
    } catch (...) {
        qCWarning(workspaceTrustLog).noquote()
            << QStringLiteral("Could not record the workspace trust decision.") << currentExceptionText(std::current_exception());
    }
}

// Returns true only when the person chose to build with chat, which tells _openAddProjectDialog to
// navigate on. Adding a ready or cloned folder is finished in here and returns false, just like a
// cancelled dialog.
QCoro::Task<bool> VarnelWorkbenchState::_runAddProjectDialog(std::optional<projects_app::AddProjectMethod> method)
{
    const LifetimeGuard guard = lifetime_.guard();
    QCoro::Task<std::optional<projects_app::AddProjectOutcome>> showing = projects_app::showAddProjectDialog(
        projectServices_.projectDialogs, inputs_.dialogContext, launcher_, method, inputs_.projectEntries);
    const std::optional<projects_app::AddProjectOutcome> outcome = co_await std::move(showing);
    // The guard is tested before mounted_ because the workbench may have been destroyed while the
    // dialog was open, and then no member may be read. The same test follows the later waits for
    // the same reason.
    if (!(guard.alive() && mounted_) || !outcome)
        co_return false;
    if (const auto* ready = std::get_if<projects_app::ProjectFolderReady>(&*outcome)) {
        QCoro::Task<bool> admitting = admitFolder(ready->path, ready->source);
        const bool admitted = co_await std::move(admitting);
        // Admission may itself have shown a question, so being alive and mounted has to be checked
        // again before the folder is added.
        if (admitted && (guard.alive() && mounted_) && inputs_.addProject)
            inputs_.addProject(ready->path, ready->source, VarnelShellMode::code);
        co_return false;
    }
    if (const auto* cloned = std::get_if<projects_app::ProjectCloned>(&*outcome)) {
        // The decision made in the clone dialog is recorded before addProject, so the trust is
        // already on record when the workspace opens. The lambda copies path and trust and does
        // not rely on the outcome.
        if (settings_app::WorkspaceTrustStore* store = projectServices_.trustStore) {
            QCoro::Task<void> writing = _writeTrust([store, path = cloned->path, trust = cloned->trust]() -> QCoro::Task<void> {
                QCoro::Task<settings_app::WorkspaceTrustRecord> deciding = store->decide(path, trust);
                co_await std::move(deciding);
            });
            co_await std::move(writing);
        }
        if ((guard.alive() && mounted_) && inputs_.addProject)
            inputs_.addProject(cloned->path, projects_app::ProjectSource::cloned, VarnelShellMode::code);
        co_return false;
    }
    if (const auto* chosen = std::get_if<projects_app::BuildWithChatChosen>(&*outcome)) {
        // The app name is handed over first; the navigation to the new-app destination follows
        // only after this coroutine has returned true.
        if (inputs_.askNewApp)
            inputs_.askNewApp(chosen->appName);
        co_return true;
    }
    co_return false;
}

void VarnelWorkbenchState::_openAddProjectDialog(std::optional<projects_app::AddProjectMethod> method)
{
    // Everything the coroutine needs comes in as parameters, which are copied into its frame.
    // Captures would live in this local lambda, which is gone as soon as the function returns
    // while the dialog is still open.
    const auto run = [](QPointer<VarnelWorkbenchState> self, LifetimeGuard guard,
                        std::optional<projects_app::AddProjectMethod> chosen) -> QCoro::Task<void> {
        QCoro::Task<bool> running = self->_runAddProjectDialog(chosen);
        const bool buildByChat = co_await std::move(running);
        if (buildByChat && guard.alive() && self && self->mounted_)
            renewal_app::sendRenewalNavigationRequest(self->inputs_.dialogContext,
                                                      {renewal_app::RenewalDestination::newApp});
    };
    varnel::detach(run(QPointer<VarnelWorkbenchState>(this), lifetime_.guard(), method),
                   QStringLiteral("the add-project dialog"));
}

// Tries to switch first and offers to remove the entry only if that failed and the folder is no
// longer on disk. A failed switch to a folder that still exists ends here without a question.
QCoro::Task<void> VarnelWorkbenchState::_onProjectPicked(QString path)
{
    const LifetimeGuard guard = lifetime_.guard();
    bool switched = false;
    if (inputs_.selectProject) {
        QCoro::Task<bool> selecting = inputs_.selectProject(path, std::nullopt);
        switched = co_await std::move(selecting);
    }
    if (switched || !(guard.alive() && mounted_) || QFileInfo::exists(path))
        co_return;
    // The entry is a copy held in the coroutine frame, so it stays valid if the project list
    // changes while the question is open. Removal then uses the path as listed, not the spelling
    // that was picked.
    const std::optional<projects_app::ProjectEntry> entry = _projectOf(path);
    if (!entry)
        co_return;
    QCoro::Task<bool> confirming =
        projects_app::confirmRemoveMissingProject(projectServices_.projectDialogs, inputs_.dialogContext, *entry);
    const bool remove = co_await std::move(confirming);
    if (remove && (guard.alive() && mounted_) && inputs_.removeProject)
        inputs_.removeProject(entry->path);
}

QCoro::Task<void> VarnelWorkbenchState::_onRemoveProjectRequested(QString path)
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::optional<projects_app::ProjectEntry> entry = _projectOf(path);
    if (!entry)
        co_return;
    // Worked out before the question is shown, because the dialog is told whether the project
    // being removed is the one now open.
    const bool isOpenWorkspace = root_ && projects_app::isSameProjectPath(*root_, entry->path);
    QCoro::Task<bool> confirming = projects_app::confirmRemoveProject(projectServices_.projectDialogs,
                                                                      inputs_.dialogContext, isOpenWorkspace, *entry);
    const bool remove = co_await std::move(confirming);
    if (remove && (guard.alive() && mounted_) && inputs_.removeProject)
        inputs_.removeProject(entry->path);
}

// Both sides are normalised before comparing, so different spellings of one path find the same
// entry. The first match is returned as a copy, and an unknown path gives nothing, which makes
// both callers stop.
std::optional<projects_app::ProjectEntry> VarnelWorkbenchState::_projectOf(const QString& path) const
{
    const QString normalised = projects_app::normalizeProjectPath(path);
    for (const projects_app::ProjectEntry& entry : inputs_.projectEntries)
        if (projects_app::normalizeProjectPath(entry.path) == normalised)
            return entry;
    return std::nullopt;
}

} // namespace varnel::app
