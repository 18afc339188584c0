#pragma once
// The main window of a signed-in team workspace: the title bar, the sidebar, the five-slot content
// stack and the task panel. Its decisions live in `RenewalShellView`; this item places the views the
// app state builds into the slots its QML gives it and hands the view's state to that QML.

#include "renewal_app/board/renewal_board_content_model.h"
#include "renewal_app/board/renewal_card_order.h"
#include "renewal_app/board/renewal_session_board_model.h"
#include "renewal_app/command/renewal_command_results_model.h"
#include "renewal_app/navigation/renewal_navigation_request.h"
#include "renewal_app/projects/renewal_project_detail_model.h"
#include "renewal_app/projects/renewal_projects_table_model.h"
#include "renewal_app/task/renewal_task_panel_model.h"
#include "renewal_app/shell/renewal_shell_parameters.h"
#include "renewal_app/shell/renewal_shell_view.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalShell : public QQuickItem, public RenewalNavigationHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(varnel::renewal_app::RenewalNavigationHandler)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // The destination's value name ("home", "apps" …).
    Q_PROPERTY(QString destination READ destinationName NOTIFY changed)
    Q_PROPERTY(QString destinationLabel READ destinationLabel NOTIFY changed)
    // 0 workbench, 1 page, 2 knowledge, 3 agent team, 4 task.
    Q_PROPERTY(int shownSlot READ shownSlot NOTIFY changed)
    Q_PROPERTY(bool sidebarShown READ sidebarShown NOTIFY changed)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed NOTIFY changed)
    Q_PROPERTY(bool toggleCollapsed READ toggleCollapsed NOTIFY changed)
    Q_PROPERTY(QString breadcrumb READ breadcrumb NOTIFY changed)
    Q_PROPERTY(bool tasksToggleShown READ tasksToggleShown NOTIFY changed)
    Q_PROPERTY(bool tasksOpen READ tasksOpen NOTIFY changed)
    Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool listBoard READ listBoard NOTIFY changed)
    Q_PROPERTY(bool localAllowed READ localAllowed NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(QString accountEmail READ accountEmail NOTIFY changed)
    Q_PROPERTY(QString accountRole READ accountRole NOTIFY changed)
    Q_PROPERTY(QString businessName READ businessName NOTIFY changed)
    Q_PROPERTY(QString avatarText READ avatarText NOTIFY changed)
    Q_PROPERTY(QString greetingName READ greetingName NOTIFY changed)
    Q_PROPERTY(bool hasRoot READ hasRoot NOTIFY changed)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY changed)
    Q_PROPERTY(bool hasConnectionBadge READ hasConnectionBadge NOTIFY changed)
    Q_PROPERTY(bool hasUsageCard READ hasUsageCard NOTIFY changed)
    Q_PROPERTY(bool serviceUnavailable READ serviceUnavailable NOTIFY changed)
    Q_PROPERTY(int attentionCount READ attentionCount NOTIFY changed)
    Q_PROPERTY(int runningCount READ runningCount NOTIFY changed)
    Q_PROPERTY(int sessionCount READ sessionCount NOTIFY changed)
    Q_PROPERTY(int projectCount READ projectCount NOTIFY changed)
    // {value, label, glyph, heading, selected, count} per sidebar entry.
    Q_PROPERTY(QVariantList sidebarEntries READ sidebarEntries NOTIFY changed)
    // {index, id, title, status, projectName, agent, color} of the sessions waiting for the user.
    Q_PROPERTY(QVariantList attentionSessions READ attentionSessions NOTIFY changed)
    // {name, path} of the first five projects.
    Q_PROPERTY(QVariantList recentProjects READ recentProjects NOTIFY changed)
    // {name, path, selected} of the projects matching the shared search text.
    Q_PROPERTY(QVariantList projectRows READ projectRows NOTIFY changed)
    // {index, title, status, projectName, color} of the sessions matching the shared search text.
    Q_PROPERTY(QVariantList sessionRows READ sessionRows NOTIFY changed)
    Q_PROPERTY(QString detailName READ detailName NOTIFY changed)
    Q_PROPERTY(QString detailPath READ detailPath NOTIFY changed)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* accountMenu READ accountMenu CONSTANT)
    // The models of the projects table, the session board and the task panel, kept in step with
    // the window's state.
    Q_PROPERTY(varnel::renewal_app::RenewalProjectsTableModel* projectsTable READ projectsTable CONSTANT)
    Q_PROPERTY(varnel::renewal_app::RenewalBoardContentModel* boardContent READ boardContent CONSTANT)
    // The draggable board over the board content, keeping the user's card order for the window's life.
    Q_PROPERTY(varnel::renewal_app::RenewalSessionBoardModel* sessionBoard READ sessionBoard CONSTANT)
    Q_PROPERTY(varnel::renewal_app::RenewalTaskPanelModel* taskPanel READ taskPanel CONSTANT)
    Q_PROPERTY(varnel::renewal_app::RenewalCommandResultsModel* commandResults READ commandResults CONSTANT)
    // The shown project detail's model, made anew for each project so its page starts fresh; none
    // while the apps page shows its list.
    Q_PROPERTY(varnel::renewal_app::RenewalProjectDetailModel* projectDetail READ projectDetail NOTIFY projectDetailChanged)
    // The frame's own colours by role.
    Q_PROPERTY(QVariantMap look READ look CONSTANT)
    // Where the built views go; set once by the view.
    Q_PROPERTY(QQuickItem* menuSlot MEMBER menuSlot_ WRITE setMenuSlot)
    Q_PROPERTY(QQuickItem* badgeSlot MEMBER badgeSlot_ WRITE setBadgeSlot)
    Q_PROPERTY(QQuickItem* noticeSlot MEMBER noticeSlot_ WRITE setNoticeSlot)
    Q_PROPERTY(QQuickItem* usageCardSlot MEMBER usageCardSlot_ WRITE setUsageCardSlot)
    Q_PROPERTY(QQuickItem* resourceSlot MEMBER resourceSlot_ WRITE setResourceSlot)
    Q_PROPERTY(QQuickItem* workbenchSlot MEMBER workbenchSlot_ WRITE setWorkbenchSlot)
    Q_PROPERTY(QQuickItem* pageSlot MEMBER pageSlot_ WRITE setPageSlot)
    Q_PROPERTY(QQuickItem* knowledgeSlot MEMBER knowledgeSlot_ WRITE setKnowledgeSlot)
    Q_PROPERTY(QQuickItem* agentTeamSlot MEMBER agentTeamSlot_ WRITE setAgentTeamSlot)
    Q_PROPERTY(QQuickItem* taskSlot MEMBER taskSlot_ WRITE setTaskSlot)
    Q_PROPERTY(double noticeHeight READ noticeHeight NOTIFY noticeHeightChanged)
    // Whether slot 1 holds a built page (else the frame's own page for the destination).
    Q_PROPERTY(bool builtPage READ builtPage NOTIFY changed)

public:
    explicit RenewalShell(QQuickItem* parent = nullptr);
    ~RenewalShell() override;

    void setParameters(RenewalShellParameters parameters);
    RenewalShellView* view() const { return view_; }

    int revision() const { return view_ ? view_->revision() : 0; }
    QString destinationName() const;
    QString destinationLabel() const;
    int shownSlot() const;
    bool sidebarShown() const { return view_ && view_->sidebarShown(); }
    bool sidebarCollapsed() const { return view_ && view_->sidebarCollapsed(); }
    bool toggleCollapsed() const { return view_ && view_->sidebarToggleCollapsed(); }
    QString breadcrumb() const { return view_ ? view_->breadcrumb() : QString(); }
    bool tasksToggleShown() const { return view_ && view_->tasksToggleShown(); }
    bool tasksOpen() const { return view_ && view_->tasksOpen(); }
    bool searchOpen() const { return view_ && view_->searchOpen(); }
    QString query() const { return view_ ? view_->query() : QString(); }
    bool listBoard() const { return view_ && view_->listBoard(); }
    bool localAllowed() const { return view_ && view_->parameters().localAllowed; }
    QString accountName() const { return view_ ? view_->parameters().accountName : QString(); }
    QString accountEmail() const { return view_ ? view_->parameters().accountEmail : QString(); }
    QString accountRole() const { return view_ ? view_->parameters().accountRole : QString(); }
    QString businessName() const;
    QString avatarText() const { return view_ ? view_->avatarText() : QString(); }
    QString greetingName() const { return view_ ? view_->greetingName() : QString(); }
    bool hasRoot() const { return view_ && view_->parameters().workspaceRoot.has_value(); }
    QString rootPath() const { return hasRoot() ? *view_->parameters().workspaceRoot : QString(); }
    bool hasConnectionBadge() const { return view_ && bool(view_->parameters().connectionBadge); }
    bool hasUsageCard() const { return view_ && bool(view_->parameters().usageCard); }
    bool serviceUnavailable() const;
    int attentionCount() const { return view_ ? view_->attentionCount() : 0; }
    int runningCount() const { return view_ ? view_->runningCount() : 0; }
    int sessionCount() const { return view_ ? int(view_->parameters().sessions.size()) : 0; }
    int projectCount() const { return view_ ? int(view_->parameters().projects.size()) : 0; }
    QVariantList sidebarEntries() const;
    QVariantList attentionSessions() const;
    QVariantList recentProjects() const;
    QVariantList projectRows() const;
    QVariantList sessionRows() const;
    QString detailName() const;
    QString detailPath() const;
    vexa_kit::PopoverController* accountMenu() const { return accountMenu_; }
    RenewalProjectsTableModel* projectsTable() const { return projectsTable_; }
    RenewalBoardContentModel* boardContent() const { return boardContent_; }
    RenewalSessionBoardModel* sessionBoard() const { return sessionBoard_; }
    RenewalTaskPanelModel* taskPanel() const { return taskPanel_; }
    RenewalCommandResultsModel* commandResults() const { return commandResults_; }
    RenewalProjectDetailModel* projectDetail() const { return projectDetail_; }
    double noticeHeight() const;
    static QVariantMap look();
    bool builtPage() const { return bool(pageItem_); }
    QQuickItem* pageItem() const { return pageItem_; }
    QQuickItem* knowledgeItem() const { return knowledgeItem_; }
    QQuickItem* agentTeamItem() const { return agentTeamItem_; }

    Q_INVOKABLE void go(const QString& destination);
    Q_INVOKABLE void accountSettings();
    Q_INVOKABLE void returnFromAccount();
    Q_INVOKABLE void openSearch();
    Q_INVOKABLE void closeSearch();
    Q_INVOKABLE void toggleSidebar();
    Q_INVOKABLE void toggleTasks();
    Q_INVOKABLE void setQuery(const QString& query);
    Q_INVOKABLE void flipListBoard();
    Q_INVOKABLE void selectProject(const QString& path);
    Q_INVOKABLE void launchProject(const QString& path);
    Q_INVOKABLE void showDetail(const QString& path);
    Q_INVOKABLE void openSession(int index);
    Q_INVOKABLE void openWorktree(const QString& path);
    Q_INVOKABLE void agentSettings();
    Q_INVOKABLE void addProject();
    Q_INVOKABLE void newApp();
    Q_INVOKABLE void newSession();
    // The account menu's entries: each closes the menu before its action.
    Q_INVOKABLE void menuAccountSettings();
    Q_INVOKABLE void menuMembers();
    Q_INVOKABLE void menuShortcuts();
    Q_INVOKABLE void menuSignOut();
    Q_INVOKABLE void openAccountMenu();
    // The shown project's store-screen gallery or preview, or its environment page, built under
    // `slot` and owned by it; none without a detail or a builder.
    Q_INVOKABLE QQuickItem* buildScreenGallery(QQuickItem* slot);
    Q_INVOKABLE QQuickItem* buildScreenPreview(QQuickItem* slot);
    Q_INVOKABLE QQuickItem* buildEnvironmentPage(QQuickItem* slot);
    Q_INVOKABLE QQuickItem* buildDeploymentPanel(QQuickItem* slot);
    Q_INVOKABLE QQuickItem* buildDeploymentCards(QQuickItem* slot);
    Q_INVOKABLE QColor statusColor(const QString& status) const { return renewalStatusColor(status); }

    bool handleRenewalNavigation(const RenewalNavigationRequest& request) override;

    void setMenuSlot(QQuickItem* slot);
    void setBadgeSlot(QQuickItem* slot);
    void setNoticeSlot(QQuickItem* slot);
    void setUsageCardSlot(QQuickItem* slot);
    void setResourceSlot(QQuickItem* slot);
    void setWorkbenchSlot(QQuickItem* slot);
    void setPageSlot(QQuickItem* slot);
    void setKnowledgeSlot(QQuickItem* slot);
    void setAgentTeamSlot(QQuickItem* slot);
    void setTaskSlot(QQuickItem* slot);

signals:
    void changed();
    void noticeHeightChanged();
    void projectDetailChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void rebuildBuiltViews();
    void connectModels();
    void syncModels();
    void syncProjectDetail();
    QQuickItem* buildScreenView(QQuickItem* slot,
                                const std::function<QQuickItem*(const projects_app::ProjectEntry&, QQuickItem*)>& build);
    RenewalProjectDetailActions detailActions(const QString& path);
    // The rename dialog for the entry, saving through the registry; completes when it closes.
    QCoro::Task<void> renameProjectEntry(projects_app::ProjectEntry entry);
    void placeContent();
    void findTaskController();
    void closeAccountMenuThen(const std::function<void(const RenewalShellParameters&)>& action);

    QPointer<RenewalShellView> view_;
    vexa_kit::PopoverController* accountMenu_ = nullptr;
    RenewalProjectsTableModel* projectsTable_ = nullptr;
    RenewalBoardContentModel* boardContent_ = nullptr;
    RenewalCardOrder* cardOrder_ = nullptr;
    RenewalSessionBoardModel* sessionBoard_ = nullptr;
    RenewalTaskPanelModel* taskPanel_ = nullptr;
    RenewalCommandResultsModel* commandResults_ = nullptr;
    // Every command of the dialog; the workspace search is offered only while a folder is open.
    RenewalCommandActions commandActions_;
    std::optional<bool> commandsWithRoot_;
    QPointer<RenewalProjectDetailModel> projectDetail_;
    QList<projects_app::ProjectEntry> syncedProjects_;
    QList<RenewalSession> syncedSessions_;
    QList<RenewalSession> detailSessions_;
    QPointer<QQuickItem> menuSlot_, badgeSlot_, noticeSlot_, usageCardSlot_, resourceSlot_;
    QPointer<QQuickItem> workbenchSlot_, pageSlot_, knowledgeSlot_, agentTeamSlot_, taskSlot_;
    QPointer<QQuickItem> menuItem_, badgeItem_, noticeItem_, usageCardItem_, resourceItem_;
    QPointer<QQuickItem> mountedWorkbench_, pageItem_, knowledgeItem_, agentTeamItem_;
    QPointer<QQuickItem> taskItem_;
    // What the built page and knowledge page were made for; a new key builds them again.
    QString pageKey_;
    QString knowledgeKey_;
    std::optional<QString> taskKey_;
    QList<QMetaObject::Connection> fits_;
};

} // namespace varnel::renewal_app
