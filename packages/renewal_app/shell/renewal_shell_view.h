#pragma once
// The main window's navigation state and everything it decides, kept apart from the items so every
// rule runs without a window: which destination is current, which of the five content slots shows,
// what the title bar and sidebar say, and the steps of a project launch and a workspace change.
// Each state change goes through `change`, which bumps `revision` and tells the frame to redraw.

#include "base/lifetime.h"
#include "renewal_app/navigation/renewal_destination.h"
#include "renewal_app/shell/renewal_shell_parameters.h"
#include "renewal_app/task/renewal_task_scope.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace varnel::renewal_app {

// The content stack's slots, in stack order.
enum class RenewalContentSlot { workbench, page, knowledge, agentTeam, task };

class RenewalShellView : public QObject {
    Q_OBJECT
public:
    explicit RenewalShellView(RenewalShellParameters parameters, QObject* parent = nullptr);
    ~RenewalShellView() override;

    // A new build's parameters; runs the workspace-change effect afterwards.
    void setParameters(RenewalShellParameters parameters);
    const RenewalShellParameters& parameters() const { return parameters_; }
    // The task slot's source; the frame redraws when its selection changes.
    void setTaskController(RenewalTaskController* controller);
    RenewalTaskController* taskController() const { return tasks_; }

    // Reactive state.
    RenewalDestination destination() const { return destination_; }
    const QString& query() const { return query_; }
    bool searchOpen() const { return searchOpen_; }
    bool knowledgeVisited() const { return knowledgeVisited_; }
    bool agentTeamVisited() const { return agentTeamVisited_; }
    bool listBoard() const { return listBoard_; }
    bool tasksOpen() const { return tasksOpen_; }
    bool sidebarCollapsed() const { return sidebarCollapsed_; }
    const std::optional<QString>& selectedSession() const { return selectedSession_; }
    const std::optional<KnowledgeTraceToShow>& evidence() const { return evidence_; }
    const QString& accountBreadcrumb() const { return accountBreadcrumb_; }
    const std::optional<QString>& detailPath() const { return detailPath_; }
    int revision() const { return revision_; }

    // Plain state.
    std::optional<RenewalDestination> returnDestination() const { return returnDestination_; }
    int accountSerial() const { return accountSerial_; }
    const std::optional<QString>& pendingLaunch() const { return pendingLaunch_; }
    const std::optional<QString>& lastRoot() const { return lastRoot_; }

    // Derived values.
    std::optional<projects_app::ProjectEntry> detailProject() const;
    bool usesWorkbenchNavigation() const { return destination_ == RenewalDestination::workbench; }
    bool taskOpen() const;
    RenewalContentSlot shownSlot() const;
    bool sidebarShown() const { return !usesWorkbenchNavigation(); }
    QString breadcrumb() const;
    std::optional<QString> knowledgeProjectName() const;
    // The title bar's sidebar toggle: the workbench's sidebar on the workbench, else the window's.
    bool sidebarToggleCollapsed() const;
    void toggleSidebar();
    // Whether the title bar offers the task-panel toggle.
    bool tasksToggleShown() const;
    void toggleTasks();
    int attentionCount() const;
    int runningCount() const;
    QString greetingName() const;
    // The first grapheme the account avatar shows.
    QString avatarText() const;
    QString workspaceName() const;

    // Navigation.
    void change(const std::function<void()>& mutation);
    void go(RenewalDestination destination);
    void selectProject(const QString& path);
    void agentSettings();
    void openWorktree(const QString& path);
    QCoro::Task<void> launchProject(QString path);
    void showEvidence(knowledge_graph::KnowledgeTrace trace);
    void accountSettings();
    void returnFromAccount();
    void openSearch();
    void closeSearch();
    void open(const RenewalSession& session);
    QCoro::Task<void> addProject();
    void newApp() { go(RenewalDestination::newApp); }
    void setQuery(const QString& query);
    void setListBoard(bool list);
    void showDetail(const QString& path);
    void setAccountBreadcrumb(const QString& text);
    // The detail page's preview: moves to the workbench only if that detail is still shown.
    QCoro::Task<void> preview(QString path);

signals:
    void changed();

private:
    void runWorkspaceEffect();

    RenewalShellParameters parameters_;
    QPointer<RenewalTaskController> tasks_;
    QMetaObject::Connection tasksConnection_;
    QMetaObject::Connection sidebarFlagConnection_;

    RenewalDestination destination_;
    QString query_;
    bool searchOpen_ = false;
    bool knowledgeVisited_ = false;
    bool agentTeamVisited_ = false;
    bool listBoard_ = false;
    bool tasksOpen_ = false;
    bool sidebarCollapsed_ = false;
    std::optional<QString> selectedSession_;
    std::optional<KnowledgeTraceToShow> evidence_;
    QString accountBreadcrumb_;
    std::optional<QString> detailPath_;
    int revision_ = 0;

    std::optional<RenewalDestination> returnDestination_;
    int accountSerial_ = 0;
    std::optional<QString> pendingLaunch_;
    std::optional<QString> lastRoot_;
    Lifetime lifetime_{QStringLiteral("the main window's view")};
};

// The colour of a status tag.
QColor renewalStatusColor(const QString& status);

} // namespace varnel::renewal_app
