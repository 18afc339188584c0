/*
 * Forwards each request to the presenter it is given and passes the answer back unchanged. With a
 * null presenter the three functions answer at once as if the person had dismissed the dialog: no
 * outcome, or false, so a caller needs no check of its own.
 */
#include "projects_app/dialogs/add_project_dialog.h"

namespace varnel::projects_app {

QCoro::Task<std::optional<AddProjectOutcome>> showAddProjectDialog(ProjectDialogPresenter* presenter, QQuickItem* context,
                                                                   std::shared_ptr<core::ProcessLauncher> launcher,
                                                                   std::optional<AddProjectMethod> method,
                                                                   QList<ProjectEntry> recent)
{
    if (!presenter)
        co_return std::nullopt;
    // A caller that names no method gets the folder one, so the presenter always receives a
    // definite starting choice.
    co_return co_await presenter->addProject(context, std::move(launcher), method.value_or(AddProjectMethod::folder),
                                             std::move(recent));
}

QCoro::Task<bool> confirmRemoveProject(ProjectDialogPresenter* presenter, QQuickItem* context, bool isOpenWorkspace,
                                       ProjectEntry entry)
{
    if (!presenter)
        co_return false;
    co_return co_await presenter->confirmRemove(context, isOpenWorkspace, std::move(entry));
}

QCoro::Task<bool> confirmRemoveMissingProject(ProjectDialogPresenter* presenter, QQuickItem* context, ProjectEntry entry)
{
    if (!presenter)
        co_return false;
    co_return co_await presenter->confirmRemoveMissing(context, std::move(entry));
}

} // namespace varnel::projects_app
