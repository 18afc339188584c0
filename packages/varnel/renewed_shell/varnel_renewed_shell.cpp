/*
 * Wires the app state, the live workbench and the project tools into one window frame and keeps
 * that frame current across rebuilds. A build enters at `buildVarnelRenewedShell`, which finds or
 * makes the shell under the app state; `frame` then makes the view once and gives it fresh
 * parameters. Most of these are callbacks that look up the shell and its workbench when they run,
 * because either may be gone or replaced by then. A new session passes from `_newRenewalSession`
 * through the dialog to `startAction` and on to `_openManagedSession`, with lifetime checked again
 * after waits.
 */
#include "varnel/renewed_shell/varnel_renewed_shell.h"

#include "agent_team_app/pages/agent_team_loader.h"
#include "agent_team_app/resources/resource_manager_button.h"
#include "base/async.h"
#include "base/completer.h"
#include "base/failures.h"
#include "customer_app/members/customer_ide_members_views.h"
#include "customer_app/shared/customer_url.h"
#include "customer_app/workspace_menu/customer_ide_workspace_views.h"
#include "projects_app/deployment/deployment_page_model.h"
#include "projects_app/deployment/deployment_project_panel_model.h"
#include "projects_app/environment/project_environment_page_model.h"
#include "projects_app/operational_logs/operational_logs_page_model.h"
#include "projects_app/registry/project_paths.h"
#include "projects_app/screens/project_screens.h"
#include "renewal_app/navigation/renewal_navigation_request.h"
#include "settings_app/agents/agent_settings_store.h"
#include "settings_app/trust/confirm_workspace_trust.h"
#include "shell_app/history/file_dialogs.h"
#include "store_screenshots_app/page/store_screenshots_page.h"
#include "varnel/app_state/desktop_managed_sessions.h"
#include "varnel/desktop/desktop_exports.h"
#include "varnel/knowledge/varnel_knowledge_page.h"
#include "varnel/managed/managed_workspace_sessions.h"
#include "varnel/renewed_shell/held_view.h"
#include "varnel/renewed_shell/knowledge_source_target.h"
#include "varnel/renewed_shell/renewed_workspace_check.h"
#include "varnel/shell_views/desktop_connection_notice_model.h"
#include "vexa_kit/dialog/show_dialog.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::app {

namespace {

using project_builder_app::ManagedProviderKey;

// The built-in provider the code panel's sessions avoid.
const ManagedProviderKey kBuiltInProvider{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};

// An absent mode stays absent, so the app state can tell that none was asked for; a mode other
// than code becomes chat.
std::optional<VarnelShellMode> shellModeOf(std::optional<renewal_app::RenewalProjectMode> mode)
{
    if (!mode)
        return std::nullopt;
    return *mode == renewal_app::RenewalProjectMode::code ? VarnelShellMode::code : VarnelShellMode::chat;
}

// A view of the app's QML module under `parent`, or null without an engine.
QQuickItem* createView(QQuickItem* parent, const QString& file, const QVariantMap& initial)
{
    QQmlEngine* engine = parent ? qmlEngine(parent) : nullptr;
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(file));
    // The initial values are set before the object's creation completes, so a view does not start
    // out without its model.
    QObject* made = component.createWithInitialProperties(initial, qmlContext(parent));
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        if (!component.errors().isEmpty())
            qWarning().noquote() << component.errorString();
        // Reached both when loading failed and when the root is not a visual item. Deleting null
        // does nothing, so one line covers the two cases.
        delete made;
        return nullptr;
    }
    // Both parents are needed: the visual parent puts the item into the scene, the QObject parent
    // owns it and deletes it.
    item->setParentItem(parent);
    item->setParent(parent);
    return item;
}

// Lets a plain lambda answer with a finished task. Lambdas that use it are not coroutines
// themselves, so no suspended work depends on the lambda object still existing.
QCoro::Task<bool> falseTask() { co_return false; }

// The co_return after the throw is never reached, but it makes this a coroutine: the error is
// stored in the returned task and surfaces at the await, not at the call.
QCoro::Task<void> refuse(QString text)
{
    throw StateError(text);
    co_return;
}

QCoro::Task<void> failRename()
{
    throw StateError(VarnelRenewedShell::renameFailure);
    co_return;
}

QCoro::Task<void> showPreparationFailureDialog(QQuickItem* context)
{
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return;
    // The component must last while the dialog is open, so it is released after the wait has
    // ended, on the throwing path as well.
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/varnel/SessionPreparationFailureDialog.qml")), context);
    try {
        co_await vexa_kit::showDialog<bool>(vexa_kit::dialogBuilderOf(component, {}), context,
                                            {.barrierDismissible = false, .name = QStringLiteral("varnel.renewal.session_failure")});
    } catch (...) {
        component->deleteLater();
        throw;
    }
    component->deleteLater();
}

} // namespace

// The state as parent has two effects: the shell ends with the state, and `of` can find it again
// among the state's direct children.
VarnelRenewedShell::VarnelRenewedShell(VarnelAdeAppState& state, VarnelRenewedShellInputs inputs)
    : QObject(&state), state_(state), inputs_(std::move(inputs))
{
}

VarnelRenewedShell::~VarnelRenewedShell() = default;

VarnelRenewedShell& VarnelRenewedShell::of(VarnelAdeAppState& state, VarnelRenewedShellInputs inputs)
{
    // One shell serves each app state. A later build replaces the inputs in place, so callbacks
    // handed out earlier read the new inputs through the same shell.
    if (auto* existing = state.findChild<VarnelRenewedShell*>(QString(), Qt::FindDirectChildrenOnly)) {
        existing->inputs_ = std::move(inputs);
        return *existing;
    }
    return *new VarnelRenewedShell(state, std::move(inputs));
}

// Looked up on each call rather than stored, since the state may hold another workbench later.
// Null both when there is no workbench and when the one there does not implement these actions.
RenewedWorkbenchActions* VarnelRenewedShell::workbench() const { return dynamic_cast<RenewedWorkbenchActions*>(state_.workbench()); }

bool VarnelRenewedShell::workbenchMounted() const
{
    const VarnelWorkbenchPort* port = state_.workbench();
    return port && port->mounted();
}

// The workbench's own context comes first and the window frame is the fallback. Before `frame` has
// made a view there may be neither, so callers can get null.
QQuickItem* VarnelRenewedShell::dialogContext() const
{
    if (const VarnelWorkbenchPort* port = state_.workbench())
        if (QQuickItem* context = port->dialogContext())
            return context;
    return frame_;
}

// With `make` false, sessions that do not exist yet are not asked for, so that listing or
// selecting does not bring them into being. The result is also null when the state's sessions are
// not the desktop kind.
ManagedWorkspaceSessions* VarnelRenewedShell::managedSessions(bool make) const
{
    if (!make && !state_.hasManagedSessions())
        return nullptr;
    auto* desktop = dynamic_cast<DesktopManagedSessions*>(&state_._managedSessions());
    return desktop ? &desktop->sessions() : nullptr;
}

QList<renewal_app::RenewalSession> VarnelRenewedShell::sessions(QList<renewal_app::RenewalSession> agentTeamSessions) const
{
    RenewalSessionSources sources;
    sources.agentTeam = std::move(agentTeamSessions);
    if (ManagedWorkspaceSessions* managed = managedSessions(false))
        sources.conversations = managed->host().conversations();
    sources.firstMessage = inputs_.firstMessage;
    sources.projects = inputs_.projects ? inputs_.projects->entries() : QList<projects_app::ProjectEntry>();
    sources.builderSessions = inputs_.builderSessions;
    // The row actions run later and open sessions, which needs a shell that is not const. Listing
    // itself changes nothing through this pointer.
    auto* self = const_cast<VarnelRenewedShell*>(this);
    const QPointer<VarnelRenewedShell> guard(self);
    sources.openManaged = [guard](ManagedConversation conversation) {
        if (guard)
            detach(guard->_openManagedSession(std::move(conversation)), QStringLiteral("opening a managed session"));
    };
    sources.openChat = [guard](QString path, QString id) {
        if (guard)
            detach(guard->_openRenewalSession(std::move(path), std::move(id)), QStringLiteral("opening a workspace chat"));
    };
    return renewalSessionRows(sources);
}

// A missing controller leaves the defaults: access not revoked, no error, not busy. A missing
// account leaves the connection empty, which the chooser can tell apart from a known status.
RenewedNoticeChoice VarnelRenewedShell::noticeChoice() const
{
    RenewedNoticeInputs in;
    if (const auto* controller = inputs_.workspaceController) {
        in.accessRevoked = controller->accessRevoked();
        in.workspaceError = controller->error();
        in.workspaceBusy = controller->busy();
    }
    if (inputs_.account)
        in.connection = inputs_.account->connectionStatus();
    return chooseRenewedNotice(in);
}

QQuickItem* VarnelRenewedShell::connectionNotice(QQuickItem* parent)
{
    // The choice is made anew here, because the state may have moved on since `parameters` decided
    // that a notice is needed. The answer can therefore be null even though the builder was set.
    const RenewedNoticeChoice choice = noticeChoice();
    const QPointer<VarnelRenewedShell> guard(this);
    if (choice.kind == RenewedNoticeKind::workspaceCheck) {
        // Made without a parent, because the view that is to own it does not exist yet. If the
        // view fails it is deleted by hand; otherwise the view takes it over below.
        auto* check = new RenewedWorkspaceCheck(choice, inputs_.workspaceController);
        QQuickItem* view = createView(parent, QStringLiteral("qrc:/varnel/varnel/RenewedWorkspaceCheckNotice.qml"),
                                      {{QStringLiteral("check"), QVariant::fromValue(check)}});
        if (!view) {
            delete check;
            return nullptr;
        }
        check->setParent(view);
        return view;
    }
    if (choice.kind != RenewedNoticeKind::connection || !inputs_.account)
        return nullptr;
    // Ownership moves as it does for the workspace check: the model is ours until the view stands,
    // then it becomes the view's child.
    auto* model = new DesktopConnectionNoticeModel();
    QPointer<customer_app::CustomerController> account(inputs_.account);
    model->setState(DesktopConnectionState::of(*account));
    QQuickItem* view = createView(parent, QStringLiteral("qrc:/varnel/varnel/DesktopConnectionNotice.qml"),
                                  {{QStringLiteral("model"), QVariant::fromValue(model)}});
    if (!view) {
        delete model;
        return nullptr;
    }
    model->setParent(view);
    // The model is the context object, so this connection ends with the view that owns the model,
    // and the plain model pointer in the lambda stays valid for as long as it can be called.
    connect(account, &customer_app::CustomerController::changed, model, [model, account] {
        if (account)
            model->setState(DesktopConnectionState::of(*account));
    });
    // From these handlers the connection check is the one used here. Signing in and saving are
    // connected below, through the shell.
    const DesktopNoticeHandlers handlers = desktopNoticeHandlers(*account, {}, {});
    connect(model, &DesktopConnectionNoticeModel::retryRequested, model, [handlers] {
        if (handlers.recheckConnection)
            handlers.recheckConnection();
    });
    // A request to sign in goes through the state's sign-out, with the dialog context looked up at
    // the press rather than when the notice was made.
    connect(model, &DesktopConnectionNoticeModel::signInRequested, this, [guard] {
        if (guard)
            detach(guard->state_._signOut(guard->dialogContext()), QStringLiteral("signing out from the connection notice"));
    });
    connect(model, &DesktopConnectionNoticeModel::saveAllRequested, this, [guard] {
        if (guard)
            if (RenewedWorkbenchActions* workbench = guard->workbench())
                workbench->_saveAll();
    });
    return view;
}

// Values such as the project list, the root and the account name are read now and stay fixed until
// the next build. Actions read the shell again when they run, so they act on the state of that
// moment.
renewal_app::RenewalShellParameters VarnelRenewedShell::parameters(QList<renewal_app::RenewalSession> agentTeamSessions)
{
    using renewal_app::RenewalAction;
    const QPointer<VarnelRenewedShell> guard(this);
    const RenewedAccountValues account = accountValues();
    customer_app::CustomerIdeWorkspaceController* controller = inputs_.workspaceController;
    renewal_app::RenewalShellParameters p;
    // The section is handed over on each build, so the settings pages follow a changed account.
    // Without a live workbench the view parameter keeps its default.
    if (RenewedWorkbenchActions* live = workbench()) {
        p.workbench = live->view();
        live->setAccountSection(accountSection());
    }
    p.projects = inputs_.projects ? inputs_.projects->entries() : QList<projects_app::ProjectEntry>();
    p.sessions = sessions(std::move(agentTeamSessions));
    p.workspaceRoot = state_.root();
    // Passed as an untyped address, and just when the deployments already exist, so that building
    // the window does not ask the state for them.
    p.deployments = state_.hasDeployments() ? static_cast<const void*>(&state_._deployments()) : nullptr;
    p.usageCard = inputs_.usageCard;
    p.usagePage = inputs_.usagePage;
    // Whether there is a badge is decided now, but its state is read when the frame asks for the
    // view; an account gone by then gives no badge. The model is filled once at that point, and a
    // later build can supply a new badge.
    if (inputs_.account && desktopConnectionBadge(inputs_.account)) {
        p.connectionBadge = [guard](QQuickItem* parent) -> QQuickItem* {
            if (!guard || !guard->inputs_.account)
                return nullptr;
            auto* model = new DesktopConnectionNoticeModel();
            model->setState(DesktopConnectionState::of(*guard->inputs_.account));
            QQuickItem* view = createView(parent, QStringLiteral("qrc:/varnel/varnel/DesktopConnectionBadge.qml"),
                                          {{QStringLiteral("model"), QVariant::fromValue(model)}});
            if (!view) {
                delete model;
                return nullptr;
            }
            model->setParent(view);
            return view;
        };
    }
    if (noticeChoice().kind != RenewedNoticeKind::none) {
        p.connectionNotice = [guard](QQuickItem* parent) { return guard ? guard->connectionNotice(parent) : nullptr; };
    }
    p.localAllowed = state_._localAllowed();
    p.accountName = account.name;
    p.accountEmail = account.email;
    p.accountRole = account.role;
    p.businessName = account.businessName;
    p.workspaceMenu = [controller](QQuickItem* parent) { return new customer_app::CustomerIdeWorkspaceMenu(controller, parent); };
    agent_team_app::AgentTeamFeature* team = state_.agentTeam().feature();
    // The rows are supplied through a callback instead of a finished list, so the manager sees the
    // terminals and projects that exist when it asks. A shell that is gone gives an empty list.
    p.resourceManagerButton = [guard, team](QQuickItem* parent) -> QQuickItem* {
        return agent_team_app::makeResourceManagerButton(
            parent, team, [guard] { return guard ? guard->_resourceWorkspaces() : QList<agent_team_app::ResourceWorkspace>(); },
            [guard](QString path) {
                if (guard)
                    detach(guard->openProjectPathDropped(std::move(path)), QStringLiteral("opening a project path"));
            });
    };
    // The frame receives the shared value object and not a copy of the flag, so the toggle below
    // can reach it without another build.
    workbenchSidebarCollapsed_->setValue(state_.workbenchSidebarCollapsed());
    p.workbenchSidebarCollapsed = workbenchSidebarCollapsed_;
    // Wraps an action so that it does nothing once the shell is gone or no workbench is live. The
    // workbench is looked up at the call, so one made after this build is the one acted on.
    const auto onWorkbench = [guard](std::function<void(RenewedWorkbenchActions&)> action) {
        return [guard, action] {
            if (guard)
                if (RenewedWorkbenchActions* live = guard->workbench())
                    action(*live);
        };
    };
    p.onToggleWorkbenchSidebar = [guard, toggle = onWorkbench([](RenewedWorkbenchActions& w) { w._toggleSidebar(); })] {
        toggle();
        // The workbench keeps its state in the app state, which reports no change of its own.
        if (guard)
            guard->workbenchSidebarCollapsed_->setValue(guard->state_.workbenchSidebarCollapsed());
    };
    p.selectProject = [guard](QString path, std::optional<renewal_app::RenewalProjectMode> mode) -> QCoro::Task<bool> {
        if (!guard)
            return falseTask();
        return guard->state_._selectProject(std::move(path), shellModeOf(mode));
    };
    p.onOpenAgentSettings = onWorkbench([](RenewedWorkbenchActions& w) { w._openAgentSettings(); });
    p.openProjectPath = [guard](QString path) {
        if (guard)
            detach(guard->openProjectPathDropped(std::move(path)), QStringLiteral("opening a project path"));
    };
    p.onSignOut = [guard] {
        if (guard)
            detach(guard->state_._signOut(guard->dialogContext()), QStringLiteral("signing out"));
    };
    p.removeProject = [guard](QString path) {
        if (guard)
            if (RenewedWorkbenchActions* live = guard->workbench())
                live->_onRemoveProjectRequested(std::move(path));
    };
    // A shell that is gone fails with the same text as a refused rename, so the caller has a
    // single failure to show.
    p.renameProject = [guard](QString path, QString name) -> QCoro::Task<void> {
        if (!guard)
            return failRename();
        return guard->renameProject(std::move(path), std::move(name));
    };
    p.onShowShortcuts = onWorkbench([](RenewedWorkbenchActions& w) { w._showShortcuts(); });
    p.onProjectPicked = [guard](QString path) {
        if (guard)
            if (RenewedWorkbenchActions* live = guard->workbench())
                live->_onProjectPicked(std::move(path));
    };
    // Without a workbench there is no dialog to run, and the result is the same as for a dialog
    // that gave no answer.
    p.addProject = [guard]() -> QCoro::Task<bool> {
        if (!guard || !guard->workbench())
            return falseTask();
        return guard->workbench()->_runAddProjectDialog();
    };
    p.newSession = [guard] {
        if (guard)
            detach(guard->_newRenewalSession(), QStringLiteral("starting a session"));
    };
    p.onWorkspaceSearch = onWorkbench([](RenewedWorkbenchActions& w) { w._showWorkspaceSearch(); });
    p.openPreview = [guard](QString path) -> QCoro::Task<bool> {
        if (!guard)
            return falseTask();
        return guard->_openPreviewOf(std::move(path));
    };
    p.screenGalleryBuilder = [](const projects_app::ProjectEntry& project, QQuickItem* parent) -> QQuickItem* {
        return projects_app::createProjectScreenGallery(parent, project.path, projects_app::projectScreensFolder);
    };
    p.screenPreviewBuilder = [](const projects_app::ProjectEntry& project, QQuickItem* parent) -> QQuickItem* {
        return projects_app::createProjectScreenPreview(parent, project.path, projects_app::projectScreensFolder);
    };
    p.environmentPageBuilder = [guard](const projects_app::ProjectEntry& project, QQuickItem* parent) -> QQuickItem* {
        // The app's dialogs outlive every page; without them an import ends as if cancelled.
        shell_app::FileDialogs* dialogs = guard ? guard->state_.inputs().fileDialogs : nullptr;
        projects_app::EnvironmentFilePicker picker;
        if (dialogs)
            picker = [dialogs](QString acceptLabel) { return dialogs->openFile(std::nullopt, std::move(acceptLabel)); };
        return projects_app::createProjectEnvironmentPage(parent, project.path, std::move(picker));
    };
    // The deploy tab's runs are shown on the deployment page, which the request from the tab brings up.
    const auto deploymentView = [guard](bool compact) {
        // One builder serves two places: true makes the compact cards and false the full panel.
        // The controller is looked up when the view is made, and without one the builder returns
        // null.
        return [guard, compact](const projects_app::ProjectEntry& project, QQuickItem* parent) -> QQuickItem* {
            projects_app::DeploymentController* controller = guard ? guard->state_._deployments().controller() : nullptr;
            if (!controller)
                return nullptr;
            // The navigation request starts from the panel's parent, which may be deleted before
            // the callback runs, so it is held by a guarded pointer.
            const QPointer<QQuickItem> from(parent);
            return projects_app::createProjectDeploymentPanel(parent, controller, project.path, [from] {
                if (from)
                    renewal_app::sendRenewalNavigationRequest(from, {renewal_app::RenewalDestination::deploy});
            }, compact);
        };
    };
    p.deploymentPanelBuilder = deploymentView(false);
    p.deploymentCardsBuilder = deploymentView(true);
    p.newAppPageBuilder = [guard](RenewalAction, QQuickItem* parent) { return guard ? guard->newAppPage(parent) : nullptr; };
    p.deployPageBuilder = [guard](RenewalAction back, RenewalAction, QQuickItem* parent) -> QQuickItem* {
        return guard ? guard->deployPage(std::move(back), parent) : nullptr;
    };
    p.storeScreenshotsPageBuilder = [guard](RenewalAction back, RenewalAction openAgentSettings, QQuickItem* parent) -> QQuickItem* {
        return guard ? guard->storeScreenshotsPage(std::move(back), std::move(openAgentSettings), parent) : nullptr;
    };
    p.logsPageBuilder = [guard](RenewalAction back, QQuickItem* parent) -> QQuickItem* {
        return guard ? guard->logsPage(std::move(back), parent) : nullptr;
    };
    p.membersPageBuilder = [controller](QQuickItem* parent) {
        return new customer_app::CustomerIdeMembersWorkspacePage(controller, parent);
    };
    p.accountPageBuilder = [guard](RenewalAction back, std::function<void(QString)> sectionChanged, QQuickItem* parent) -> QQuickItem* {
        RenewedWorkbenchActions* live = guard ? guard->workbench() : nullptr;
        // The settings page comes from the workbench, so without one a named empty item takes its
        // place and the frame still gets something to show.
        if (!live) {
            auto* empty = new QQuickItem(parent);
            empty->setObjectName(QStringLiteral("varnel.account.empty"));
            return empty;
        }
        // The workbench may have been made again since the window was last built.
        live->setAccountSection(guard->accountSection());
        // The shown title joins a fixed prefix and the section's label, except that the id
        // `agents` has a fixed name. A section labelled X gives "설정 / X", while `agents` gives "설정
        // / 에이전트" whatever label comes with it.
        return live->_settingsPage(std::move(back), [sectionChanged](QString id, QString label) {
            if (sectionChanged)
                sectionChanged(QStringLiteral("설정 / ") + (id == u"agents" ? QStringLiteral("에이전트") : label));
        }, parent);
    };
    p.knowledgePageBuilder = [guard](std::optional<QString> root, RenewalAction back, std::optional<renewal_app::KnowledgeTraceToShow> trace,
                                     QQuickItem* parent) -> QQuickItem* {
        return guard ? guard->knowledgePage(std::move(root), std::move(back), std::move(trace), parent) : nullptr;
    };
    p.agentTeamBuilder = [guard](RenewalAction back, RenewalAction openAgentSettings, std::function<void(QString)> openWorktree,
                                 std::function<void(knowledge_graph::KnowledgeTrace)> showEvidence, QQuickItem* parent) -> QQuickItem* {
        return guard ? guard->agentTeamPage(std::move(back), std::move(openAgentSettings), std::move(openWorktree), std::move(showEvidence),
                                            parent)
                     : nullptr;
    };
    return p;
}

QQuickItem* VarnelRenewedShell::agentTeamPage(std::function<void()> back, std::function<void()> openAgentSettings,
                                             std::function<void(QString)> openWorktree,
                                             std::function<void(knowledge_graph::KnowledgeTrace)> showEvidence, QQuickItem* parent)
{
    agent_team_app::AgentTeamLoaderInputs inputs{
        .feature = state_.agentTeam().feature(),
        .rootPath = state_.root(),
        .openWorktree = std::move(openWorktree),
        .back = std::move(back),
        .openAgentSettings = std::move(openAgentSettings),
        .showEvidence = std::move(showEvidence),
        .settings = std::make_shared<settings_app::AgentSettingsStore>(state_.inputs().preferences),
        .trustStore = state_.trustStore(),
        .trustQuestion = state_.trustQuestion(),
        .writeClipboard = inputs_.writeClipboard,
    };
    QQuickItem* page = agent_team_app::createAgentTeamLoader(std::move(inputs), parent);
    // The model is searched for by type because the loader returns a plain item. A page without
    // one is still returned, but it does not follow the open project.
    auto* model = page ? page->findChild<agent_team_app::AgentTeamLoaderModel*>() : nullptr;
    if (model) {
        // The page stays while the window is rebuilt, so it follows the open project itself.
        const QPointer<VarnelRenewedShell> guard(this);
        // With the model as context object the connection ends when the page is deleted, which is
        // what allows the lambda to hold a plain model pointer. The shell may go separately, so it
        // is guarded.
        connect(&state_, &VarnelAdeAppState::changed, model, [guard, model] {
            if (guard)
                model->setRootPath(guard->state_.root());
        });
    }
    return page;
}

QQuickItem* VarnelRenewedShell::deployPage(std::function<void()> back, QQuickItem* parent)
{
    projects_app::DeploymentController* controller = state_._deployments().controller();
    if (!controller) {
        // Without a controller there is nothing to list, so an empty item with an object name is
        // returned instead of null.
        auto* empty = new QQuickItem(parent);
        empty->setObjectName(QStringLiteral("varnel.deploy.page"));
        return empty;
    }
    // The app's dialogs outlive every page; without them an export ends as if cancelled.
    shell_app::FileDialogs* dialogs = state_.inputs().fileDialogs;
    projects_app::DeploymentPageInputs inputs{.controller = controller, .onBack = std::move(back)};
    // The lambda holds a plain pointer, which is valid just because of the lifetime rule above;
    // dialogs with a shorter life would need a guard. Without dialogs `save` is left unset.
    if (dialogs)
        inputs.save = [dialogs](QString name, projects_app::DeploymentExportText text) {
            return saveDesktopDeploymentHistoryJson(*dialogs, std::move(name), std::move(text));
        };
    return projects_app::createDeploymentPage(parent, std::move(inputs));
}

// `parameters` passes the frame's back action as `chooseProject`, so the page's way to choose a
// project is the way back out of it.
QQuickItem* VarnelRenewedShell::storeScreenshotsPage(std::function<void()> chooseProject, std::function<void()> openAgentSettings,
                                                     QQuickItem* parent)
{
    store_screenshots_app::StoreScreenshotsController* controller = state_._storeScreenshots().controller();
    if (!controller) {
        auto* empty = new QQuickItem(parent);
        empty->setObjectName(QStringLiteral("varnel.store_screenshots.page"));
        return empty;
    }
    const QPointer<VarnelRenewedShell> guard(this);
    store_screenshots_app::StoreScreenshotsPageInputs inputs;
    inputs.controller = controller;
    inputs.projectRoot = state_.root();
    inputs.chooseProject = std::move(chooseProject);
    inputs.openAgentSettings = std::move(openAgentSettings);
    inputs.openExternally = [opener = inputs_.urlOpener](QUrl address) {
        // This coroutine lambda captures nothing on purpose. Parameters are moved into the
        // coroutine's own storage, whereas captures would live in the temporary lambda, which is
        // gone at the end of the statement while the opening may still be waiting.
        detach([](customer_app::CustomerUrlOpener opener, QUrl address) -> QCoro::Task<void> {
            // The answer is awaited but not used, so an address that merely reports false passes
            // silently; a thrown failure goes to `detach`.
            QCoro::Task<bool> opening = customer_app::openCustomerUrl(opener, std::move(address));
            co_await std::move(opening);
        }(opener, std::move(address)),
               QStringLiteral("opening a store-screenshots address"));
    };
    inputs.pickDirectory = [guard]() -> QCoro::Task<std::optional<QString>> {
        shell_app::FileDialogs* dialogs = guard ? guard->state_.inputs().fileDialogs : nullptr;
        if (!dialogs)
            co_return std::nullopt;
        // The picker starts at the open project's folder. What is needed from the shell is read
        // before the wait, so nothing here uses the guard after it.
        std::optional<QString> start = guard->state_.root();
        QCoro::Task<std::optional<QString>> picking = dialogs->pickFolder(std::move(start), QStringLiteral("선택"));
        co_return co_await std::move(picking);
    };
    inputs.confirmTrust = [guard](QQuickItem* context, QString path, QString note) -> QCoro::Task<std::optional<core::WorkspaceTrust>> {
        // Without the shell there is no trust store to ask, so the answer is empty rather than
        // some level of trust.
        if (!guard)
            co_return std::nullopt;
        QCoro::Task<std::optional<core::WorkspaceTrust>> confirming = settings_app::confirmWorkspaceTrust(
            *guard->state_.trustStore(), context, std::move(path), settings_app::TrustReason::agentRun, std::move(note),
            guard->state_.trustQuestion());
        co_return co_await std::move(confirming);
    };
    QQuickItem* page = store_screenshots_app::createStoreScreenshotsPage(std::move(inputs), parent);
    auto* model = page ? page->findChild<store_screenshots_app::StoreScreenshotsPageModel*>() : nullptr;
    if (model) {
        // The page stays while the window is rebuilt, so it follows the open project itself.
        connect(&state_, &VarnelAdeAppState::changed, model, [guard, model] {
            if (guard)
                model->setProjectRoot(guard->state_.root());
        });
    }
    return page;
}

QQuickItem* VarnelRenewedShell::logsPage(std::function<void()> back, QQuickItem* parent)
{
    projects_app::OperationalLogController* controller = state_._operationalLogs().controller();
    if (!controller) {
        auto* empty = new QQuickItem(parent);
        empty->setObjectName(QStringLiteral("varnel.logs.page"));
        return empty;
    }
    const QPointer<VarnelRenewedShell> guard(this);
    // The app's dialogs outlive every page; without them nothing is saved.
    projects_app::OperationalLogSave save = [guard](QString name,
                                                    projects_app::OperationalLogController::ExportProducer producer) -> QCoro::Task<bool> {
        // The dialogs are looked up when a save is asked for, not when the page is made. False
        // covers both a shell that is gone and a state without dialogs.
        shell_app::FileDialogs* dialogs = guard ? guard->state_.inputs().fileDialogs : nullptr;
        if (!dialogs)
            co_return false;
        QCoro::Task<bool> saving = saveDesktopOperationalLogJson(*dialogs, std::move(name), std::move(producer));
        co_return co_await std::move(saving);
    };
    // The root is given as it stands now. This method makes no connection to the state's changes,
    // unlike the team and screenshot pages.
    return projects_app::createOperationalLogsPage(parent, controller, std::move(back), state_.root(), std::move(save));
}

QQuickItem* VarnelRenewedShell::knowledgePage(std::optional<QString> root, std::function<void()> back,
                                              std::optional<renewal_app::KnowledgeTraceToShow> trace, QQuickItem* parent)
{
    const QPointer<VarnelRenewedShell> guard(this);
    // Two roots are involved: `root` is the one the page was asked for and stays fixed, while
    // `appRootPath` is asked on each use and follows the open project.
    VarnelKnowledgePageConfig config{
        .root = root,
        .registry = inputs_.projects,
        .controller = inputs_.workspaceController,
        .appRootPath = [guard]() -> std::optional<QString> { return guard ? guard->state_.root() : std::nullopt; },
        .back = std::move(back),
        .trace = std::move(trace),
        .service = inputs_.service,
        .urlOpener = inputs_.urlOpener,
        .writeClipboard = inputs_.writeClipboard,
    };
    // Sources are opened relative to the requested root, so a page without one gets no way to open
    // them. The path is copied, as the callback outlives this call.
    if (root) {
        const QString rootPath = *root;
        config.openSource = [guard, rootPath](QString path, int line) {
            if (guard)
                detach(guard->_openKnowledgeSource(rootPath, std::move(path), line), QStringLiteral("opening a knowledge source"));
        };
    }
    return new VarnelKnowledgePage(std::move(config), parent);
}

RenewedWorkbenchInputs VarnelRenewedShell::workbenchInputs()
{
    const QPointer<VarnelRenewedShell> guard(this);
    // Callbacks that go straight to the state hold this plain pointer and must not be called after
    // the state is gone. Those that need the shell go through the guard and do nothing without it.
    VarnelAdeAppState* state = &state_;
    RenewedWorkbenchInputs in;
    in.root = state_.root();
    in.mode = state_.mode();
    in.builderSessions = inputs_.builderSessions;
    in.projects = inputs_.projects ? inputs_.projects->entries() : QList<projects_app::ProjectEntry>();
    in.managed = managedSessions(false);
    // Three conditions must hold together: a mounted state, local access allowed and no managed
    // writing going on. They are asked on each use because they can change between builds.
    in.localAccess = [state] { return state->mounted() && state->_localAllowed() && !state->_managedWriting(); };
    in.selectProject = [state](QString path, std::optional<VarnelShellMode> mode) { return state->_selectProject(std::move(path), mode); };
    in.addProject = [state](QString path, projects_app::ProjectSource source, std::optional<VarnelShellMode> mode) {
        return state->_addProject(std::move(path), source, mode);
    };
    in.removeProject = [state](QString path) { return state->_removeProject(std::move(path)); };
    in.openFolder = [state] { return state->_openWorkspace(); };
    if (state_.root())
        in.closeWorkspace = [state] { return state->_closeWorkspace(); };
    in.askNewApp = [guard](QString name) {
        if (guard)
            guard->_askNewApp(std::move(name));
    };
    in.closeAppFeatures = [state] { return state->_closeAppFeatures(); };
    in.newManagedSession = [guard](NewRenewalSessionOptions options) {
        if (guard)
            detach(guard->_newRenewalSession(std::move(options)), QStringLiteral("starting a session"));
    };
    in.newManagedSessionWithContext = [guard] {
        NewRenewalSessionOptions options{.withEditorContext = true};
        if (guard)
            detach(guard->_newRenewalSession(std::move(options)), QStringLiteral("starting a session"));
    };
    in.newManagedSessionFromPanel = [guard](bool codePanel) {
        // The flag matters beyond the dialog: carried along as `withEditorContext`, it also
        // decides whether a project switch and the opened session use the code or the chat mode.
        NewRenewalSessionOptions options{.withEditorContext = codePanel, .initialPrompt = QString(), .avoidProvider = kBuiltInProvider};
        if (guard)
            detach(guard->_newRenewalSession(std::move(options)), QStringLiteral("starting a session"));
    };
    in.sidebarCollapsedChanged = [state](bool collapsed) { state->setWorkbenchSidebarCollapsed(collapsed); };
    in.accountSection = accountSection();
    in.teamVerificationPane = {.feature = state_.agentTeam().feature(), .rootPath = state_.root()};
    return in;
}

// The account's values are fixed when the section is made. Signing out alone reaches back to the
// shell, and it does so through the guard because a settings page may keep the section for longer.
RenewedAccountSection VarnelRenewedShell::accountSection()
{
    const QPointer<VarnelRenewedShell> guard(this);
    return renewedAccountSection(accountValues(), [guard] {
        if (guard)
            detach(guard->state_._signOut(guard->dialogContext()), QStringLiteral("signing out"));
    });
}

renewal_app::RenewalShell* VarnelRenewedShell::frame(QList<renewal_app::RenewalSession> agentTeamSessions, QQuickItem* parent)
{
    // The view is made once and afterwards just receives new parameters, which is what lets pages
    // stay open across rebuilds.
    if (!frame_) {
        QQuickItem* root = createView(parent, QStringLiteral("qrc:/varnel/renewal_app/RenewalShellView.qml"), {});
        frame_ = root ? root->findChild<renewal_app::RenewalShell*>() : nullptr;
        // A loaded view without the shell object inside cannot be used, so it is deleted. `frame_`
        // stays null, and the next build tries again.
        if (!frame_) {
            delete root;
            return nullptr;
        }
        frameRoot_ = root;
        // Forgetting the old parent makes the step below run for a fresh view too. That step gives
        // the view its first size and its resize connections, so without this a remade view under
        // the same parent would get neither.
        frameParent_ = nullptr;
    }
    // A new place for the window (the session list made its view again under a new task host) takes
    // the frame along, so the frame's task slot is the one the views below that host open tasks in.
    if (parent && frameRoot_ && frameParent_ != parent) {
        // The previous parent must stop driving the size before the new one starts, or both would
        // resize the same root.
        for (const QMetaObject::Connection& connection : std::as_const(frameSize_))
            disconnect(connection);
        frameParent_ = parent;
        QQuickItem* root = frameRoot_;
        root->setParentItem(parent);
        root->setParent(parent);
        // Sized at once, since the signals below report later changes and not the present size.
        root->setSize(parent->size());
        // The parent is the sender and the root the context object, so deleting either one ends
        // the connection; that keeps both plain pointers in the lambdas valid.
        frameSize_ = {connect(parent, &QQuickItem::widthChanged, root, [root, parent] { root->setSize(parent->size()); }),
                      connect(parent, &QQuickItem::heightChanged, root, [root, parent] { root->setSize(parent->size()); })};
    }
    // This comes after the move, so whatever the frame builds from the parameters already sits
    // under the new parent.
    frame_->setParameters(parameters(std::move(agentTeamSessions)));
    return frame_;
}

QList<agent_team_app::ResourceWorkspace> VarnelRenewedShell::_resourceWorkspaces() const
{
    const QPointer<VarnelRenewedShell> guard(const_cast<VarnelRenewedShell*>(this));
    ResourceWorkspaceSources sources;
    sources.projects = inputs_.projects ? inputs_.projects->entries() : QList<projects_app::ProjectEntry>();
    sources.root = state_.root();
    if (RenewedWorkbenchActions* live = workbench())
        sources.terminals = live->terminalEntries();
    // The manager may use a row long after the list was made, so opening and ending both go
    // through the guard, and ending looks up the workbench that is live at that time.
    sources.openProjectPath = [guard](QString path) {
        if (guard)
            detach(guard->openProjectPathDropped(std::move(path)), QStringLiteral("opening a project path"));
    };
    sources.terminate = [guard](QString id) {
        if (guard)
            if (RenewedWorkbenchActions* live = guard->workbench())
                live->terminateTerminal(std::move(id));
    };
    // The qualified name is needed: inside the class the plain name finds this member first and
    // hides the free function that builds the rows.
    return app::_resourceWorkspaces(sources);
}

// Counting requests makes two of them distinct even when the name is the same. If the key is 4 and
// the same name is asked for twice, the page sees 5 and then 6.
void VarnelRenewedShell::_askNewApp(QString name)
{
    newAppName_ = std::move(name);
    ++newAppRequests_;
}

std::optional<QString> VarnelRenewedShell::_takeNewAppName()
{
    std::optional<QString> name = std::move(newAppName_);
    // Moving from an optional leaves it holding a moved-from string, not empty. Without the reset
    // the next page would still be given a name.
    newAppName_.reset();
    return name;
}

QQuickItem* VarnelRenewedShell::newAppPage(QQuickItem* parent)
{
    // The name is used up by the first page made after a request, while the key stays until the
    // next one. A page made again in between gets the same key and no name.
    NewAppPageInputs in{
        .key = newAppRequests_,
        .name = _takeNewAppName(),
        .remoteAllowed = state_.mounted() && state_._remoteAllowed(),
    };
    if (inputs_.newAppPage)
        return inputs_.newAppPage(std::move(in), parent);
    // With no page factory given, the inputs are handed to a `HeldView` under the page's object
    // name instead.
    return new HeldView<NewAppPageInputs>(std::move(in), QStringLiteral("varnel.new_app.page"), parent);
}

QCoro::Task<void> VarnelRenewedShell::renameProject(QString path, QString name)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!inputs_.projects)
        throw StateError(renameFailure);
    // Kept in a local because a rebuild may replace `inputs_` while the write is being waited for.
    const auto registry = inputs_.projects;
    const bool stored = co_await registry->renameDisplayName(std::move(path), std::move(name));
    // A registry that answers false fails with the same text as a missing one, so callers need not
    // tell the two apart.
    if (!stored)
        throw StateError(renameFailure);
}

// Whatever the state's call gives back is not passed on, which leaves callers a plain task to
// detach. A failure still travels through that task.
QCoro::Task<void> VarnelRenewedShell::openProjectPathDropped(QString path)
{
    co_await state_._openProjectPath(std::move(path));
}

QCoro::Task<void> VarnelRenewedShell::endOfFrame()
{
    // Without a frame source there is nothing that could signal the end of a frame, so the flow
    // goes on at once instead of waiting for good.
    if (!inputs_.frames)
        co_return;
    Completer<> done;
    // The callback holds its own copy of the completer and refers to none of this coroutine's
    // locals.
    inputs_.frames->addPostFrameCallback(nullptr, [done]() mutable { done.complete(); });
    co_await done.future();
}

QCoro::Task<void> VarnelRenewedShell::_newRenewalSession(NewRenewalSessionOptions options)
{
    if (startingSession_ || !state_._localAllowed())
        co_return;
    // With no project open, the request turns into the dialog for adding one. The session is not
    // started afterwards, even if a project was added; that takes a new request.
    if (!state_.root()) {
        if (RenewedWorkbenchActions* live = workbench())
            co_await live->_runAddProjectDialog();
        co_return;
    }
    if (!workbenchMounted())
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    // Set before the first wait below, so a second request that arrives in the meantime returns at
    // the top. No wait lies between that test and this line on the way here.
    startingSession_ = true;
    bool failed = false;
    try {
        // The open root is noted before the editor selection is captured, so `startAction` can
        // later tell whether the selection still belongs to the open project.
        FlowContext flow{.withEditorContext = options.withEditorContext, .editorContext = std::nullopt, .capturedRoot = state_.root()};
        if (options.withEditorContext) {
            RenewedWorkbenchActions* live = workbench();
            if (live)
                flow.editorContext = co_await live->_captureManagedEditorContext();
            // The shell may be destroyed during a wait. The check then leaves through the handler
            // for destroyed objects, before another member is read.
            guard.check();
        }
        // Here the sessions are made if they do not exist yet, and they are refreshed before their
        // providers are read for the dialog.
        ManagedWorkspaceSessions* managed = managedSessions(true);
        if (managed)
            co_await managed->refresh();
        guard.check();
        // Access or the workbench may have been lost during the waits. That is not reported as a
        // failure, and the flag is cleared by hand because this exit skips the end of the method.
        if (!state_.mounted() || !workbenchMounted() || !state_._localAllowed()) {
            startingSession_ = false;
            co_return;
        }
        project_builder_app::ManagedNewSessionDialogInputs dialog;
        const QList<projects_app::ProjectEntry> entries = inputs_.projects ? inputs_.projects->entries() : QList<projects_app::ProjectEntry>();
        bool rootRegistered = false;
        for (const auto& entry : entries) {
            dialog.projects.append({entry.path, entry.name});
            // Compared as paths and not as text, so an open root spelled differently from its
            // registered entry is not offered twice.
            rootRegistered = rootRegistered || projects_app::isSameProjectPath(entry.path, *state_.root());
        }
        // An unregistered open folder is offered too, under a name derived from its path, because
        // the dialog's initial project refers to it.
        if (!rootRegistered)
            dialog.projects.append({*state_.root(), projects_app::projectNameOf(*state_.root())});
        dialog.initialProject = *state_.root();
        if (managed) {
            dialog.providers = managed->host().providers();
            dialog.initialProvider = managed->host().chosen();
        }
        // Avoiding a provider changes the preselection and not the list, so it can still be
        // chosen. The first other key in iteration order is taken: with the built-in one and X, X
        // is preselected; with the built-in one alone, nothing is.
        if (options.avoidProvider) {
            dialog.initialProvider.reset();
            for (auto it = dialog.providers.cbegin(); it != dialog.providers.cend(); ++it) {
                if (it.key() != *options.avoidProvider) {
                    dialog.initialProvider = it.key();
                    break;
                }
            }
        }
        dialog.ownerName = inputs_.accountRecord.displayName;
        if (RenewedWorkbenchActions* live = workbench())
            dialog.branch = live->gitBranch();
        dialog.editorContext = flow.editorContext;
        dialog.initialPrompt = options.initialPrompt;
        // Taken before the record is moved into the dialog. The slot is shared and not the
        // function in it, so a function put there later is still seen by `startAction`.
        const std::shared_ptr<std::function<void()>> closeDialog = dialog.close;
        const QPointer<VarnelRenewedShell> self(this);
        // Not a coroutine itself: the flow, the draft and the slot are passed by value into the
        // task of `startAction`. If the shell is gone, the caller gets a failed task in place of a
        // start.
        dialog.onStart = [self, flow, closeDialog](project_builder_app::ManagedSessionDraft draft) -> QCoro::Task<void> {
            if (!self)
                return refuse(recheckAccess);
            return self->startAction(flow, std::move(draft), closeDialog);
        };
        co_await showNewSessionDialog(std::move(dialog));
        guard.check();
    } catch (const ObjectDestroyedError&) {
        // The starting flag went away with the shell, so nothing is reset here.
        co_return;
    } catch (...) {
        // co_await is not allowed inside a handler, so the failure is just noted here and its
        // dialog follows after the block.
        failed = true;
    }
    // An error of another kind can also arrive after the shell is gone, so this is asked before
    // the members below are read.
    if (!guard.alive())
        co_return;
    // The notice needs a mounted workbench; without one the failure is not shown and the flow
    // simply ends.
    if (failed && workbenchMounted()) {
        try {
            QQuickItem* context = dialogContext();
            if (inputs_.showPreparationFailure)
                co_await inputs_.showPreparationFailure(context);
            else
                co_await showPreparationFailureDialog(context);
        } catch (...) {
            // Nothing more can be said than the dialog would have said.
        }
        if (!guard.alive())
            co_return;
    }
    startingSession_ = false;
}

QCoro::Task<void> VarnelRenewedShell::showNewSessionDialog(project_builder_app::ManagedNewSessionDialogInputs inputs)
{
    // A supplied dialog replaces the standard one entirely. Both get the dialog context found at
    // this moment, after the waits of the caller.
    if (inputs_.showNewSessionDialog) {
        co_await inputs_.showNewSessionDialog(dialogContext(), std::move(inputs));
        co_return;
    }
    co_await project_builder_app::showManagedNewSessionDialog(dialogContext(), std::move(inputs));
}

// Turns a confirmed draft into a running session. A refusal leaves as a StateError through the
// returned task, and `closeDialog` is called just after the session has started, so a refused
// start does not close the dialog from here.
QCoro::Task<void> VarnelRenewedShell::startAction(FlowContext flow, project_builder_app::ManagedSessionDraft draft,
                                                  std::shared_ptr<std::function<void()>> closeDialog)
{
    const LifetimeGuard guard = lifetime_.guard();
    if (!state_.mounted() || !state_._localAllowed())
        throw StateError(recheckAccess);
    // A captured selection ties the session to one project, which the draft must name and the
    // window must still show. With a selection captured in /a, choosing /b in the dialog is
    // refused, and so is a window that has moved to /b meanwhile.
    if (flow.editorContext) {
        if (!flow.capturedRoot || !projects_app::isSameProjectPath(draft.projectPath, *flow.capturedRoot) || state_.root() != flow.capturedRoot)
            throw StateError(selectionMoved);
    }
    // Compared as text, so another spelling of the open root also goes through a project switch.
    // The mode follows the flow: code with the editor context, otherwise chat.
    if (!state_.root() || draft.projectPath != *state_.root()) {
        const bool switched =
            co_await state_._selectProject(draft.projectPath, flow.withEditorContext ? VarnelShellMode::code : VarnelShellMode::chat);
        guard.check();
        if (!switched)
            throw StateError(finishSwitchFirst);
    }
    // After a switch the window needs its next frame, and the workbench its opened services,
    // before anything is asked of them. The workbench is looked up after the frame, as the switch
    // may have replaced it.
    co_await endOfFrame();
    guard.check();
    if (VarnelWorkbenchPort* port = state_.workbench()) {
        co_await port->servicesOpened();
        guard.check();
    }
    // Asked again because the switch, the frame and the services may have taken long enough for
    // access to change.
    if (!state_.mounted() || !state_._localAllowed())
        throw StateError(recheckWorkspaceAccess);
    if (flow.editorContext) {
        RenewedWorkbenchActions* live = workbench();
        if (!live)
            throw StateError(prepareEditor);
        // Validated right before the start and after the other waits, so an editor that changed
        // during them is noticed. A mismatch throws, and no session is started.
        co_await live->_validateManagedEditorContext(*flow.editorContext);
        guard.check();
    }
    ManagedWorkspaceSessions* managed = managedSessions(true);
    if (!managed)
        throw StateError(recheckWorkspaceAccess);
    // A draft without a provider starts with the built-in one, even where the dialog was told not
    // to preselect it.
    const ManagedConversation conversation = co_await managed->start(flow.editorContext, draft.projectPath, draft.prompt,
                                                                     draft.providerKey.value_or(kBuiltInProvider), draft.requireApproval);
    guard.check();
    // The dialog is asked to close before the window moves to the session. Both the slot and the
    // function in it may be empty.
    if (closeDialog && *closeDialog)
        (*closeDialog)();
    co_await _openManagedSession(conversation, flow.withEditorContext);
}

QCoro::Task<void> VarnelRenewedShell::_openManagedSession(ManagedConversation conversation, bool codePanel)
{
    if (!conversation)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const VarnelShellMode mode = codePanel ? VarnelShellMode::code : VarnelShellMode::chat;
    bool sameRoot = false;
    if (const std::optional<QString>& root = state_.root()) {
        try {
            // The open root is made canonical before the comparison, so a mere difference in form
            // causes no switch. A root that cannot be made canonical counts as another project.
            sameRoot = ManagedWorkspaceSessions::canonicalRoot(*root) == conversation->project();
        } catch (const VarnelError&) {
            sameRoot = false;
        }
    }
    if (!sameRoot) {
        const bool switched = co_await state_._selectProject(conversation->project(), mode);
        // If the switch did not happen, the conversation's project is not the open one, so nothing
        // is selected and the window stays as it is.
        if (!guard.alive() || !switched)
            co_return;
    }
    if (ManagedWorkspaceSessions* managed = managedSessions(false)) {
        try {
            managed->select(conversation->id());
        } catch (const StateError&) {
            // A conversation that ended meanwhile is simply not selected.
        }
    }
    // Looked up after the switch, which may have put another workbench in place.
    RenewedWorkbenchActions* live = workbench();
    if (live && workbenchMounted()) {
        // The conversation is selected before the mode is rebuilt, and the mode is set before the
        // window is sent to the workbench, so the page comes up with the right contents.
        live->showMode(mode, codePanel);
        renewal_app::sendRenewalNavigationRequest(live->view(), {renewal_app::RenewalDestination::workbench});
    }
}

QCoro::Task<void> VarnelRenewedShell::_openRenewalSession(QString path, QString sessionId)
{
    const LifetimeGuard guard = lifetime_.guard();
    // Compared as text: a root spelled differently from the session's path leads to the project
    // being selected again.
    if (!state_.root() || *state_.root() != path) {
        const bool switched = co_await state_._selectProject(path, VarnelShellMode::chat);
        if (!guard.alive() || !switched)
            co_return;
    }
    // The chat is activated and the managed side told to show the builder before `showMode`
    // rebuilds the view, so that the rebuild finds both already in place.
    if (inputs_.builderSessions)
        inputs_.builderSessions->activate(path, sessionId);
    if (ManagedWorkspaceSessions* managed = managedSessions(false))
        managed->showBuilder(path);
    RenewedWorkbenchActions* live = workbench();
    if (live && workbenchMounted())
        live->showMode(VarnelShellMode::chat, false);
}

QCoro::Task<bool> VarnelRenewedShell::_openPreviewOf(QString path)
{
    // True means that the preview was really asked for. Missing access, a switch that did not
    // happen, a shell that is gone and a missing workbench each give false.
    if (!state_._localAllowed())
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    const bool switched = co_await state_._selectProject(std::move(path), VarnelShellMode::code);
    if (!guard.alive() || !switched)
        co_return false;
    // Gives the switched window a frame to finish before the preview is opened in it.
    co_await endOfFrame();
    if (!guard.alive())
        co_return false;
    RenewedWorkbenchActions* live = workbench();
    // Access is asked a second time because it may have been lost during the switch or the frame.
    if (state_.mounted() && state_._localAllowed() && live) {
        live->_openPreview();
        co_return true;
    }
    co_return false;
}

QCoro::Task<void> VarnelRenewedShell::_openKnowledgeSource(QString root, QString relativePath, int line)
{
    const LifetimeGuard guard = lifetime_.guard();
    VarnelWorkbenchPort* captured = state_.workbench();
    const QPointer<VarnelRenewedShell> self(this);
    // Asked before and after the wait and then passed to the workbench, so the file opens while
    // the same project and the same workbench are still in place. The captured workbench is just
    // compared by address here, which is valid even after it was replaced.
    const auto current = [guard, self, captured, root] {
        if (!guard.alive() || !self)
            return false;
        const VarnelAdeAppState& state = self->state_;
        return state.mounted() && state._localAllowed() && state.root() == root && state.workbench() == captured;
    };
    const std::optional<QString> target = knowledgeSourceTarget(root, relativePath);
    auto* live = dynamic_cast<RenewedWorkbenchActions*>(captured);
    // Without a target the window is not moved to the workbench either.
    if (!captured || !live || !current() || !target)
        co_return;
    renewal_app::sendRenewalNavigationRequest(live->view(), {renewal_app::RenewalDestination::workbench});
    try {
        co_await captured->servicesOpened();
    } catch (...) {
        co_return;
    }
    // `captured` and `live` are plain pointers that may be stale after the wait, so this test must
    // pass before either is used again.
    if (!current())
        co_return;
    co_await live->_openAtLocation(*target, line > 0 ? line : 1, 1, current);
}

// The inputs are stored by `of` before `frame` runs, so the parameters of this build are made from
// the new inputs.
renewal_app::RenewalShell* buildVarnelRenewedShell(VarnelAdeAppState& state, QList<renewal_app::RenewalSession> sessions,
                                                   VarnelRenewedShellInputs inputs, QQuickItem* parent)
{
    return VarnelRenewedShell::of(state, std::move(inputs)).frame(std::move(sessions), parent);
}

} // namespace varnel::app
