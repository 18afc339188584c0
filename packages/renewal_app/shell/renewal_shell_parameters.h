#pragma once
// Everything the main window is given on each build of the app state: the workbench, the lists it
// shows, and one callback or page builder for everything it can do. The window owns no data; the
// record is handed over whole so the real window and the stand-in receive the same wiring.

#include "base/enum_text.h"
#include "projects_app/registry/project_entry.h"
#include "renewal_app/knowledge/page/knowledge_page_inputs.h"
#include "renewal_app/shell/renewal_listenable_flag.h"
#include "renewal_app/shell/renewal_session.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <optional>

namespace varnel::renewal_app {

// The workbench mode a project is opened in.
VARNEL_ENUM(RenewalProjectMode, chat, code)

// Makes a view under `parent`; the window owns what it gets.
using RenewalViewBuilder = std::function<QQuickItem*(QQuickItem* parent)>;
using RenewalAction = std::function<void()>;

struct RenewalShellParameters {
    // Not owned: the app state keeps the workbench alive across builds.
    QPointer<QQuickItem> workbench;
    QList<projects_app::ProjectEntry> projects;
    QList<RenewalSession> sessions;
    std::optional<QString> workspaceRoot;
    // The deployment feature, opaque to the window. Not owned.
    const void* deployments = nullptr;
    RenewalViewBuilder usageCard;
    RenewalViewBuilder usagePage;
    // Absent: no badge, no notice.
    RenewalViewBuilder connectionBadge;
    RenewalViewBuilder connectionNotice;
    bool localAllowed = false;
    QString accountName;
    QString accountEmail;
    QString accountRole;
    std::optional<QString> businessName;
    RenewalViewBuilder workspaceMenu;
    RenewalViewBuilder resourceManagerButton;
    // True while the workbench's own sidebar is collapsed. Not owned; none reads as expanded.
    QPointer<RenewalListenableFlag> workbenchSidebarCollapsed;
    RenewalAction onToggleWorkbenchSidebar;
    std::function<QCoro::Task<bool>(QString path, std::optional<RenewalProjectMode> mode)> selectProject;
    RenewalAction onOpenAgentSettings;
    std::function<void(QString path)> openProjectPath;
    RenewalAction onSignOut;
    std::function<void(QString path)> removeProject;
    // Fails with the refusal to show.
    std::function<QCoro::Task<void>(QString path, QString name)> renameProject;
    RenewalAction onShowShortcuts;
    std::function<void(QString path)> onProjectPicked;
    std::function<QCoro::Task<bool>()> addProject;
    RenewalAction newSession;
    RenewalAction onWorkspaceSearch;
    std::function<QCoro::Task<bool>(QString path)> openPreview;
    std::function<QQuickItem*(const projects_app::ProjectEntry& project, QQuickItem* parent)> screenGalleryBuilder;
    std::function<QQuickItem*(const projects_app::ProjectEntry& project, QQuickItem* parent)> screenPreviewBuilder;
    // The project's environment page; the app gives it the file picker its import asks.
    std::function<QQuickItem*(const projects_app::ProjectEntry& project, QQuickItem* parent)> environmentPageBuilder;
    // The project's deploy tab and the compact environment cards of its overview.
    std::function<QQuickItem*(const projects_app::ProjectEntry& project, QQuickItem* parent)> deploymentPanelBuilder;
    std::function<QQuickItem*(const projects_app::ProjectEntry& project, QQuickItem* parent)> deploymentCardsBuilder;
    std::function<QQuickItem*(RenewalAction goToWorkbench, QQuickItem* parent)> newAppPageBuilder;
    std::function<QQuickItem*(RenewalAction back, RenewalAction openAgentSettings, QQuickItem* parent)> deployPageBuilder;
    std::function<QQuickItem*(RenewalAction back, RenewalAction openAgentSettings, QQuickItem* parent)> storeScreenshotsPageBuilder;
    std::function<QQuickItem*(RenewalAction back, QQuickItem* parent)> logsPageBuilder;
    RenewalViewBuilder membersPageBuilder;
    std::function<QQuickItem*(RenewalAction back, std::function<void(QString)> sectionChanged, QQuickItem* parent)> accountPageBuilder;
    std::function<QQuickItem*(std::optional<QString> root, RenewalAction back, std::optional<KnowledgeTraceToShow> trace,
                              QQuickItem* parent)>
        knowledgePageBuilder;
    std::function<QQuickItem*(RenewalAction back, RenewalAction openAgentSettings, std::function<void(QString)> openWorktree,
                              std::function<void(knowledge_graph::KnowledgeTrace)> showEvidence, QQuickItem* parent)>
        agentTeamBuilder;
};

} // namespace varnel::renewal_app
