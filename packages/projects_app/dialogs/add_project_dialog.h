#pragma once
// The project dialogs the workbench runs: adding a project (open a folder, clone, create, or hand
// over to building an app by chat) and confirming a removal from the list. The dialogs are drawn by
// a presenter the window provides; without one nothing is added and nothing is removed.

#include "base/enum_text.h"
#include "core/contract/process_launcher.h"
#include "core/domain/workspace_trust.h"
#include "projects_app/registry/project_entry.h"

#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>
#include <variant>

class QQuickItem;

namespace varnel::projects_app {

// The dialog's first tab.
VARNEL_ENUM(AddProjectMethod, folder, clone, create)

struct ProjectFolderReady {
    QString path;
    ProjectSource source = ProjectSource::local;
    bool operator==(const ProjectFolderReady&) const = default;
};

// A clone carries the trust the person chose in the dialog.
struct ProjectCloned {
    QString path;
    core::WorkspaceTrust trust = core::WorkspaceTrust::untrusted;
    bool operator==(const ProjectCloned&) const = default;
};

struct BuildWithChatChosen {
    QString appName;
    bool operator==(const BuildWithChatChosen&) const = default;
};

using AddProjectOutcome = std::variant<ProjectFolderReady, ProjectCloned, BuildWithChatChosen>;

class ProjectDialogPresenter {
public:
    virtual ~ProjectDialogPresenter() = default;
    // None when dismissed.
    virtual QCoro::Task<std::optional<AddProjectOutcome>> addProject(QQuickItem* context,
                                                                      std::shared_ptr<core::ProcessLauncher> launcher,
                                                                      AddProjectMethod method,
                                                                      QList<ProjectEntry> recent) = 0;
    // False when dismissed.
    virtual QCoro::Task<bool> confirmRemove(QQuickItem* context, bool isOpenWorkspace, ProjectEntry entry) = 0;
    virtual QCoro::Task<bool> confirmRemoveMissing(QQuickItem* context, ProjectEntry entry) = 0;
};

QCoro::Task<std::optional<AddProjectOutcome>> showAddProjectDialog(ProjectDialogPresenter* presenter, QQuickItem* context,
                                                                   std::shared_ptr<core::ProcessLauncher> launcher,
                                                                   std::optional<AddProjectMethod> method,
                                                                   QList<ProjectEntry> recent);
QCoro::Task<bool> confirmRemoveProject(ProjectDialogPresenter* presenter, QQuickItem* context, bool isOpenWorkspace,
                                       ProjectEntry entry);
QCoro::Task<bool> confirmRemoveMissingProject(ProjectDialogPresenter* presenter, QQuickItem* context, ProjectEntry entry);

} // namespace varnel::projects_app
