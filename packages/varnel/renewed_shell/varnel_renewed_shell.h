#pragma once
// The main window's wiring of one app state: on every build it assembles what the window shows
// (sessions, account values, notice, views of the neighbouring features) and one callback or page
// builder for everything the window can do, and runs the operations behind the callbacks that are
// more than forwarding: starting and opening agent sessions, opening a preview or a knowledge source,
// the resource manager's rows and the new-app request.
//
// It lives as a child of the app state, so what it keeps between builds (the session flow in
// progress, the new-app requests, the frame) lasts exactly as long as the state. Its coroutines check
// `lifetime_` after every co_await.

#include "agent_team_app/resource_manager/agent_team_views.h"
#include "base/lifetime.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "project_builder_app/new_session/managed_new_session_dialog.h"
#include "project_builder_app/session/builder_session_store.h"
#include "projects_app/registry/project_registry.h"
#include "renewal_app/shell/renewal_shell.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/renewed_shell/renewal_session_rows.h"
#include "varnel/renewed_shell/renewed_shell_values.h"
#include "varnel/renewed_shell/renewed_workbench_actions.h"
#include "varnel/renewed_shell/resource_workspace_rows.h"
#include "varnel/renewed_shell/renewed_workbench_inputs.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace varnel::app {

class ManagedWorkspaceSessions;

// What the new-app page is built with: fresh for each request, the name handed over once.
struct NewAppPageInputs {
    quint64 key = 0;
    std::optional<QString> name;
    bool remoteAllowed = false;
    bool operator==(const NewAppPageInputs&) const = default;
};

// What the wiring needs beside the app state; refreshed on every build.
struct VarnelRenewedShellInputs {
    std::shared_ptr<projects_app::ProjectRegistry> projects;
    customer_app::CustomerServerService* service = nullptr;
    // Null: no account controller (no connection notice).
    customer_app::CustomerController* account = nullptr;
    customer_app::CustomerAccount accountRecord;
    customer_app::CustomerIdeWorkspaceController* workspaceController = nullptr;
    project_builder_app::BuilderSessionStore* builderSessions = nullptr;
    // "The end of the current frame"; not owned.
    vexa_kit::FrameScheduler* frames = nullptr;
    // The usage card and page of the app's inputs.
    renewal_app::RenewalViewBuilder usageCard;
    renewal_app::RenewalViewBuilder usagePage;
    // The text of a managed conversation's first message; empty: none known.
    std::function<std::optional<QString>(const project_builder_app::ManagedAgentConversation&)> firstMessage;
    // Shows the new-session dialog over `context` and completes when it closed. Empty: the stand-in.
    std::function<QCoro::Task<void>(QQuickItem* context, project_builder_app::ManagedNewSessionDialogInputs)> showNewSessionDialog;
    // Says the preparation failed. Empty: the app's dialog.
    std::function<QCoro::Task<void>(QQuickItem* context)> showPreparationFailure;
    // The new-app page. Empty: an empty view holding its inputs.
    std::function<QQuickItem*(NewAppPageInputs, QQuickItem* parent)> newAppPage;
    // Handed to the knowledge pages' ports.
    customer_app::CustomerUrlOpener urlOpener;
    std::function<void(QString)> writeClipboard;
};

class VarnelRenewedShell : public QObject {
    Q_OBJECT
public:
    static inline const QString renameFailure = QStringLiteral("앱 이름을 저장하지 못했습니다. 다시 시도해 주세요.");
    static inline const QString recheckAccess = QStringLiteral("권한을 다시 확인해 주세요.");
    static inline const QString selectionMoved = QStringLiteral("작업 공간이 바뀌었습니다. 선택 코드를 다시 읽어 주세요.");
    static inline const QString finishSwitchFirst = QStringLiteral("프로젝트 전환을 마친 뒤 다시 시작해 주세요.");
    static inline const QString recheckWorkspaceAccess = QStringLiteral("현재 작업 공간 권한을 다시 확인해 주세요.");
    static inline const QString prepareEditor = QStringLiteral("편집기를 준비해 주세요.");

    // The wiring of `state`, made on first use; `inputs` replace the previous ones.
    static VarnelRenewedShell& of(VarnelAdeAppState& state, VarnelRenewedShellInputs inputs);
    ~VarnelRenewedShell() override;

    // Everything the window is given on this build.
    renewal_app::RenewalShellParameters parameters(QList<renewal_app::RenewalSession> agentTeamSessions);
    RenewedWorkbenchInputs workbenchInputs();
    QList<renewal_app::RenewalSession> sessions(QList<renewal_app::RenewalSession> agentTeamSessions) const;
    RenewedAccountValues accountValues() const { return renewedAccountValues(inputs_.accountRecord); }
    // The settings page's account section, signing out over the live workbench.
    RenewedAccountSection accountSection();
    RenewedNoticeChoice noticeChoice() const;
    // The frame, made on the first build under `parent` and given the new parameters on every build.
    renewal_app::RenewalShell* frame(QList<renewal_app::RenewalSession> agentTeamSessions, QQuickItem* parent);

    // The live workbench's further actions; null without a live workbench.
    RenewedWorkbenchActions* workbench() const;

    QCoro::Task<void> _newRenewalSession(NewRenewalSessionOptions options = {});
    QCoro::Task<void> _openManagedSession(ManagedConversation conversation, bool codePanel = false);
    QCoro::Task<void> _openRenewalSession(QString path, QString sessionId);
    QCoro::Task<bool> _openPreviewOf(QString path);
    QCoro::Task<void> _openKnowledgeSource(QString root, QString relativePath, int line);
    QCoro::Task<void> renameProject(QString path, QString name);
    QList<agent_team_app::ResourceWorkspace> _resourceWorkspaces() const;

    void _askNewApp(QString name);
    std::optional<QString> _takeNewAppName();
    quint64 newAppRequests() const { return newAppRequests_; }
    QQuickItem* newAppPage(QQuickItem* parent);
    // The agent-team destination over the app's agent-team feature and the open project.
    QQuickItem* agentTeamPage(std::function<void()> back, std::function<void()> openAgentSettings, std::function<void(QString)> openWorktree,
                              std::function<void(knowledge_graph::KnowledgeTrace)> showEvidence, QQuickItem* parent);
    // The store-screenshots page over the app's one controller and the open project.
    QQuickItem* deployPage(std::function<void()> back, QQuickItem* parent);
    QQuickItem* storeScreenshotsPage(std::function<void()> chooseProject, std::function<void()> openAgentSettings, QQuickItem* parent);
    // The logs page over the app's one log controller, choosing the open project first.
    QQuickItem* logsPage(std::function<void()> back, QQuickItem* parent);

    bool startingSession() const { return startingSession_; }

private:
    VarnelRenewedShell(VarnelAdeAppState& state, VarnelRenewedShellInputs inputs);
    struct FlowContext {
        bool withEditorContext = false;
        std::optional<project_builder_app::ManagedEditorContext> editorContext;
        std::optional<QString> capturedRoot;
    };
    QCoro::Task<void> startAction(FlowContext flow, project_builder_app::ManagedSessionDraft draft,
                                  std::shared_ptr<std::function<void()>> closeDialog);
    QCoro::Task<void> showNewSessionDialog(project_builder_app::ManagedNewSessionDialogInputs inputs);
    QCoro::Task<void> endOfFrame();
    // `_openProjectPath` with its answer dropped.
    QCoro::Task<void> openProjectPathDropped(QString path);
    ManagedWorkspaceSessions* managedSessions(bool make) const;
    bool workbenchMounted() const;
    QQuickItem* dialogContext() const;
    QQuickItem* connectionNotice(QQuickItem* parent);
    QQuickItem* knowledgePage(std::optional<QString> root, std::function<void()> back,
                              std::optional<renewal_app::KnowledgeTraceToShow> trace, QQuickItem* parent);

    VarnelAdeAppState& state_;
    VarnelRenewedShellInputs inputs_;
    bool startingSession_ = false;
    quint64 newAppRequests_ = 0;
    std::optional<QString> newAppName_;
    QPointer<renewal_app::RenewalShell> frame_;
    // The frame's top view and the item it fills.
    QPointer<QQuickItem> frameRoot_;
    QPointer<QQuickItem> frameParent_;
    QList<QMetaObject::Connection> frameSize_;
    // The workbench's sidebar state as the frame reads it between builds.
    renewal_app::RenewalListenableFlag* workbenchSidebarCollapsed_ = new renewal_app::RenewalListenableFlag(this);
    Lifetime lifetime_{QStringLiteral("the renewed shell wiring")};
};

// The renewed main window of `state` for this build: the frame under `parent` (made once, then
// given the new parameters), showing the agent team's `sessions` first in its session list.
renewal_app::RenewalShell* buildVarnelRenewedShell(VarnelAdeAppState& state, QList<renewal_app::RenewalSession> sessions,
                                                   VarnelRenewedShellInputs inputs, QQuickItem* parent);

} // namespace varnel::app
