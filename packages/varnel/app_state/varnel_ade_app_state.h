#pragma once
// The development environment of one workspace scope, above the workbench: it owns the scope's
// app-wide features, decides at every call whether local and server work is allowed, hands the
// access checks to the features that need them, keeps the workspace root the workbench shows, and
// changes it (projects, folders, team workspaces, sign-out) only after the workbench let go of the
// current one.
//
// Coroutines of this state may still be suspended when it goes (a dialog, a close or a lookup
// pending); each takes a guard of `lifetime_` and checks it after every co_await.
#include "base/lifetime.h"
#include "core/contract/contract_registry.h"
#include "core/contract/preferences_store.h"
#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "customer_app/model/customer_account.h"
#include "projects_app/registry/project_registry.h"
#include "varnel/app_state/varnel_app_features.h"
#include "varnel/app_state/varnel_workbench_port.h"
#include "settings_app/trust/confirm_workspace_trust.h"
#include "settings_app/trust/workspace_trust_store.h"
#include "vexa_kit/theme/theme_object.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::shell_app {
class FileDialogs;
}
namespace varnel::customer_app {
class CustomerServerService;
}
namespace varnel::agent_team_app {
class AgentTeamSessions;
}

namespace varnel::app {

// What the workbench of one root is built with.
class VarnelAdeAppState;

struct VarnelWorkbenchInputs {
    std::optional<QString> root;
    VarnelShellMode mode = VarnelShellMode::chat;
    quint64 key = 0;
    // The scope's shared contracts (the process launcher among them); null when the features have
    // none.
    std::shared_ptr<core::ContractRegistry> contracts;
    // The state the workbench is built for, with the callbacks and stores it hands on; outlives the
    // workbench.
    VarnelAdeAppState* state = nullptr;
};

struct VarnelAdeAppInputs {
    std::optional<QString> root;
    std::shared_ptr<projects_app::ProjectRegistry> projects;
    // The account controller's permissions; empty when there is no controller (then allowed).
    std::function<bool()> canUseLocal;
    std::function<bool()> canUseServer;
    QString accountDisplayName;
    // The account's sign-out: whether it succeeded.
    std::function<QCoro::Task<bool>()> signOut;
    // Clears the queued desktop notifications.
    std::function<void()> clearPendingNotifications;
    // Emits an attention through the desktop notifications.
    std::function<void(const settings_app::DesktopAttention&)> notify;
    // Must outlive the state.
    customer_app::CustomerIdeWorkspaceController* workspaceController = nullptr;
    QString scope;
    // The scope's last root and the trust records; must outlive the state.
    core::PreferencesStore* preferences = nullptr;
    shell_app::FileDialogs* fileDialogs = nullptr;
    std::shared_ptr<VarnelAppFeatureFactory> features;
    std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> workbenchBuilder;
    // The dialogs, shown in the given context; each answers false when closed any other way. Empty:
    // the app's own dialogs.
    // The trust question for a repository: trusted, untrusted (the restricted mode) or none when
    // cancelled. Empty: the app's trust dialog.
    std::function<QCoro::Task<std::optional<core::WorkspaceTrust>>(QQuickItem* context, QString path, std::optional<QString> remoteUrl,
                                                                   QString restrictedNote)>
        askTrust;
    std::function<QCoro::Task<bool>(QQuickItem* context, int running, QString name)> askDeparture;
    std::function<QCoro::Task<bool>(QQuickItem* context, int running)> confirmSignOut;
    std::function<QCoro::Task<void>(QQuickItem* context)> showSignOutFailure;
    // The renewed main window inside the root view. It is made again for every list of agent-team
    // sessions, with the required properties `appState` (the state, a VarnelAdeAppState) and
    // `sessions` (the list's rows). Null: an empty view in its place.
    QPointer<QQmlComponent> renewedShell;
    // Handed on to the renewed main window: the account as the window shows it, the hosted-service
    // client and the preview builder of the remote apps, and the usage card and page (null unless
    // the account is an administrator).
    customer_app::CustomerAccount account;
    customer_app::CustomerServerService* service = nullptr;
    QPointer<QQmlComponent> previewBuilder;
    QPointer<QQmlComponent> usageCard;
    QPointer<QQmlComponent> usagePage;
};

class VarnelAdeAppState : public QObject {
    Q_OBJECT
    // What the root view is built from.
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* lightTheme READ lightTheme CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* darkTheme READ darkTheme CONSTANT)
    Q_PROPERTY(QObject* localWorkspaceStatus READ localWorkspaceStatus CONSTANT)
    // Made again when the agent team is replaced.
    Q_PROPERTY(QObject* agentTeamSessions READ agentTeamSessionsObject NOTIFY changed)
    Q_PROPERTY(QQmlComponent* renewedShell READ renewedShell CONSTANT)
    Q_PROPERTY(QString scope READ scope CONSTANT)

public:
    static inline const QString localRefusal =
        QStringLiteral("지금 이 작업 공간에서는 로컬 작업을 할 수 없어요. 작업 공간 권한과 연결을 확인해 주세요.");
    static inline const QString remoteRefusal = QStringLiteral("인터넷에 연결해 권한을 확인하면 외부 에이전트를 사용할 수 있습니다.");
    static inline const QString managedRecheck = QStringLiteral("현재 작업 공간의 세션 권한을 다시 확인해 주세요.");
    static inline const QString managedUntrusted = QStringLiteral("신뢰한 프로젝트에서 세션을 시작해 주세요.");
    static inline const QString projectChanged = QStringLiteral("열린 프로젝트가 바뀌었습니다.");
    static inline const QString deploymentTrustNote = QStringLiteral("배포 연결에는 이 저장소에 대한 신뢰가 필요합니다.");
    static inline const QString logTrustNote = QStringLiteral("로그 연결에는 이 저장소에 대한 신뢰가 필요합니다.");

    explicit VarnelAdeAppState(VarnelAdeAppInputs inputs, QObject* parent = nullptr);
    ~VarnelAdeAppState() override;

    // Predicates, evaluated at every call.
    bool _workspaceAllowed() const;
    bool _localAllowed() const;
    bool _remoteAllowed() const;
    bool _managedWriting() const;
    bool _unmanagedBusy() const;
    bool _isOpen(const QString& path) const;

    // Access checks: complete, or fail with a StateError whose message the caller shows.
    QCoro::Task<void> _requireLocalAccess();
    QCoro::Task<void> _requireRemoteAccess();
    QCoro::Task<void> _requireManagedAccess(project_builder_app::ManagedAgentRequestContext context);
    QCoro::Task<void> beforeManagedWrite(project_builder_app::ManagedAgentRequestContext context);
    // The workspace chat's predicates.
    const BuilderAccessPolicy& builderPolicy() const { return builderPolicy_; }

    // Features; the last three are made on first use.
    AppAgentTeam& agentTeam() const { return *agentTeam_; }
    AppStoreScreenshots& _storeScreenshots();
    AppManagedSessions& _managedSessions();
    AppDeployments& _deployments();
    AppOperationalLogs& _operationalLogs();
    bool hasManagedSessions() const { return managed_ != nullptr; }
    bool hasDeployments() const { return deployments_ != nullptr; }
    bool hasOperationalLogs() const { return logs_ != nullptr; }
    // What the deployment and log controllers were given.
    const RemoteFeatureInputs& deploymentInputs() const { return deploymentInputs_; }
    const RemoteFeatureInputs& logInputs() const { return logInputs_; }

    QCoro::Task<void> _closeAppFeatures();

    // Switching.
    QCoro::Task<bool> _releaseCurrent(ui::VarnelClosePurpose purpose, std::optional<QString> targetProjectName = std::nullopt,
                                      std::function<QCoro::Task<bool>()> beforeTeardown = {});
    void _switchTo(std::optional<QString> folder, std::optional<VarnelShellMode> mode = std::nullopt);
    QCoro::Task<bool> _selectProject(QString path, std::optional<VarnelShellMode> mode = std::nullopt);
    QCoro::Task<void> _openWorkspace();
    QCoro::Task<void> _addProject(QString path, projects_app::ProjectSource source, std::optional<VarnelShellMode> mode);
    QCoro::Task<void> _removeProject(QString path);
    QCoro::Task<void> _closeWorkspace();
    QCoro::Task<bool> _openProjectPath(QString path);
    QCoro::Task<bool> _prepareTeamWorkspaceChange(QString name);

    // Sign-out.
    QCoro::Task<void> _signOut(QQuickItem* context);
    bool signingOut() const { return signingOut_; }

    const std::optional<QString>& root() const { return root_; }
    VarnelShellMode mode() const { return mode_; }
    quint64 workbenchKey() const { return workbenchKey_; }
    // The live workbench, or null when none is on screen.
    VarnelWorkbenchPort* workbench() const;
    bool mounted() const { return mounted_; }
    bool workbenchSidebarCollapsed() const { return sidebarCollapsed_; }
    void setWorkbenchSidebarCollapsed(bool collapsed) { sidebarCollapsed_ = collapsed; }
    // Ends the state: unhooks it and lets its features go, without awaiting any of it.
    void dispose();

    // The root view's parts.
    static QString title() { return QStringLiteral("Varnel IDE"); }
    vexa_kit::ThemeObject* lightTheme() const { return lightTheme_; }
    vexa_kit::ThemeObject* darkTheme() const { return darkTheme_; }
    // Null when the workspace chats have no store to follow.
    QObject* localWorkspaceStatus() const { return localStatus_; }
    agent_team_app::AgentTeamSessions* agentTeamSessions() const { return teamSessions_; }
    QQmlComponent* renewedShell() const { return inputs_.renewedShell; }
    const QString& scope() const { return inputs_.scope; }
    const VarnelAdeAppInputs& inputs() const { return inputs_; }
    // What a workbench is handed: the trust records, the workspace chats' store and the managed
    // sessions (null until made, or when the features have none).
    settings_app::WorkspaceTrustStore* trustStore() { return &trust_; }
    // The question trust confirmations ask through; null: the trust dialog.
    settings_app::WorkspaceTrustQuestion* trustQuestion() const { return trustQuestion_.get(); }
    project_builder_app::BuilderSessionStore* builderSessionStore() const;
    ManagedWorkspaceSessions* managedWorkspaceSessions() const { return managed_ ? managed_->workspaceSessions() : nullptr; }

signals:
    // Anything the root view shows changed.
    void changed();

private:
    enum class RemoteFeature { deployments, logs };
    bool managedAccessHolds(const project_builder_app::ManagedAgentRequestContext& context) const;
    QCoro::Task<void> ensureTrust(QString path, RemoteFeature feature);
    QCoro::Task<void> checkTrust(QString path, RemoteFeature feature) const;
    [[noreturn]] static void deny(RemoteFeature feature);
    RemoteFeatureInputs remoteInputs(RemoteFeature feature);
    QCoro::Task<int> runningWork();
    QString targetNameOf(const QString& path) const;
    void buildWorkbench();
    void makeViewParts();
    void remakeTeamSessions();
    QObject* agentTeamSessionsObject() const;
    void _onProjectsChanged();
    // Puts fresh app-wide features in place of closed ones.
    void renewClosedFeatures();
    QCoro::Task<void> signOutSteps(QQuickItem* context, LifetimeGuard guard, std::shared_ptr<bool> featuresClosed);

    VarnelAdeAppInputs inputs_;
    QString managedOwner_;
    std::optional<QString> root_;
    VarnelShellMode mode_ = VarnelShellMode::chat;
    settings_app::WorkspaceTrustStore trust_;
    // The inputs' question when they give one, else none (the trust dialog).
    std::unique_ptr<settings_app::WorkspaceTrustQuestion> trustQuestion_;
    BuilderAccessPolicy builderPolicy_;
    RemoteFeatureInputs deploymentInputs_;
    RemoteFeatureInputs logInputs_;
    std::unique_ptr<AppAgentTeam> agentTeam_;
    std::unique_ptr<AppStoreScreenshots> screenshots_;
    std::unique_ptr<AppBuilderSessions> builderSessions_;
    std::unique_ptr<AppManagedSessions> managed_;
    std::unique_ptr<AppDeployments> deployments_;
    std::unique_ptr<AppOperationalLogs> logs_;
    std::unique_ptr<VarnelWorkbenchPort> workbench_;
    vexa_kit::ThemeObject* lightTheme_ = nullptr;
    vexa_kit::ThemeObject* darkTheme_ = nullptr;
    QObject* localStatus_ = nullptr;
    agent_team_app::AgentTeamSessions* teamSessions_ = nullptr;
    quint64 workbenchKey_ = 0;
    bool sidebarCollapsed_ = false;
    bool signingOut_ = false;
    bool mounted_ = true;
    QMetaObject::Connection projectsConnection_;
    QMetaObject::Connection controllerConnection_;
    Lifetime lifetime_{QStringLiteral("the app state")};
};

} // namespace varnel::app
