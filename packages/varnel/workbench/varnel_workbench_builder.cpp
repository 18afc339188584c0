#include "varnel/workbench/varnel_workbench_builder.h"

#include "varnel/renewed_shell/renewed_account_section_model.h"
#include "varnel/renewed_shell/renewed_workbench_actions.h"
#include "varnel/renewed_shell/varnel_renewed_shell.h"
#include "varnel/workbench/varnel_workbench_state.h"
#include "varnel/workbench/varnel_workbench_view_model.h"

#include "base/async.h"
#include "editor_app/disposition/dialog_disposition_presenter.h"
#include "settings_app/page/settings_page.h"
#include "settings_app/trust/confirm_workspace_trust.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "settings_app/trust/workspace_trust_store.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>

namespace varnel::app {
namespace {

Q_LOGGING_CATEGORY(workbenchBuilderLog, "varnel.workbench")

// Makes `type` of the varnel QML module under `parent`, with `properties` set before its bindings
// first run; null (and logged) when it cannot be made.
QQuickItem* makeView(QQmlEngine* engine, const QString& type, const QVariantMap& properties, QQuickItem* parent)
{
    if (!engine)
        return nullptr;
    QQmlComponent component(engine);
    component.setData(QStringLiteral("import QtQuick\nimport varnel.varnel\nimport varnel.settings_app\n%1 { anchors.fill: parent }").arg(type).toUtf8(),
                      QUrl(QStringLiteral("qrc:/varnel_workbench_builder/%1.qml").arg(type)));
    auto* item = qobject_cast<QQuickItem*>(component.beginCreate(engine->rootContext()));
    if (!item) {
        qCWarning(workbenchBuilderLog) << "The workbench could not make its" << type << "view:" << component.errorString();
        return nullptr;
    }
    component.setInitialProperties(item, properties);
    item->setParentItem(parent);
    item->setParent(parent);
    component.completeCreate();
    return item;
}

// The workbench state with its window, as the app state and the main window see it. The host item
// exists before the state so that the state's dialogs and requests start from the item the main
// window mounts.
class BuiltWorkbench final : public VarnelWorkbenchPort, public RenewedWorkbenchActions {
public:
    BuiltWorkbench(const VarnelWorkbenchBuilderInputs& given, VarnelWorkbenchInputs made) : engine_(given.engine)
    {
        host_ = new QQuickItem;
        host_->setObjectName(workbenchHostKey);
        // The dialogs asked over the workbench (sign-out among them) make their views in the engine
        // of the item they are asked over, which an item made here has only when given one.
        if (given.engine)
            QQmlEngine::setContextForObject(host_, given.engine->rootContext());
        if (given.preferences)
            trustStore_ = std::make_unique<settings_app::WorkspaceTrustStore>(given.preferences);

        // Without the caller's own, the close questions are the kit's dialog over this workbench.
        if (!given.dialogs)
            ownDialogs_ = std::make_unique<editor_app::DialogDispositionPresenter>(host_);
        state_ = std::make_unique<VarnelWorkbenchState>(
            stateInputs(given, made, host_, given.dialogs ? given.dialogs : ownDialogs_.get()));
        settings_app::WorkspaceTrustQuestion* question = given.trustQuestion ? given.trustQuestion : &settings_app::WorkspaceTrustQuestion::dialog();
        state_->setProjectServices({trustStore_.get(), question, given.projectDialogs});
        if (made.state)
            state_->setTeamVerificationPane({.feature = made.state->agentTeam().feature(), .rootPath = made.state->root()});
        state_->start();

        // The window's bindings read the theme of the tree it stands in, so it is made once the
        // main window placed the host.
        QObject::connect(host_, &QQuickItem::parentChanged, host_, [this](QQuickItem* parent) {
            if (parent && !window_)
                makeWindow();
        });
    }

    ~BuiltWorkbench() override
    {
        // The window may be mid-event when the app state lets it go: it and the state leave together
        // on the next turn, the window first, and the state stops answering at once.
        state_->tearDown();
        if (host_) {
            // Still in its tree until it goes, so that its bindings keep their theme.
            host_->setVisible(false);
            host_->deleteLater();
        }
        state_.release()->deleteLater();
    }

    void makeWindow()
    {
        auto* model = new VarnelWorkbenchViewModel(state_.get(), host_);
        window_ = makeView(engine_, QStringLiteral("VarnelWorkbench"), {{QStringLiteral("model"), QVariant::fromValue(model)}}, host_);
        // The model goes after the window's items, which read it until they are gone.
        if (window_)
            model->setParent(window_);
        // Focus hand-offs wait for the frames this window is drawn in.
        if (window_)
            state_->setFrameScheduler(vexa_kit::VexaKitServices::of(window_).frameScheduler());
    }

    VarnelWorkbenchState& state() { return *state_; }

    // VarnelWorkbenchPort.
    QCoro::Task<bool> closeWorkspace(FinishStep finish, ui::VarnelClosePurpose purpose,
                                     std::optional<QString> targetProjectName) override
    {
        return state_->closeWorkspace(std::move(finish), purpose, std::move(targetProjectName));
    }
    QCoro::Task<bool> admitFolder(QString path, projects_app::ProjectSource source) override
    {
        return state_->admitFolder(std::move(path), source);
    }
    VarnelShellMode mode() const override { return state_->mode(); }
    bool mounted() const override { return state_->mounted(); }
    QCoro::Task<void> servicesOpened() override { return state_->servicesOpened(); }
    QCoro::Task<void> _requireManagedEditable() override { return state_->_requireManagedEditable(); }
    bool gitWriteRunning() const override { return state_->gitWriteRunning(); }
    QQuickItem* dialogContext() const override { return host_; }

    // RenewedWorkbenchActions.
    QQuickItem* view() const override { return host_; }
    void showMode(VarnelShellMode mode, bool codeChatShown) override
    {
        state_->selectWorkspaceView(mode == VarnelShellMode::code ? shell_app::VarnelWorkspaceView::code
                                                                  : shell_app::VarnelWorkspaceView::chat);
        if (codeChatShown && mode == VarnelShellMode::code && !state_->rightPanelShown())
            state_->toggleRightPanel();
    }
    void _saveAll() override { detach(state_->saveAll(), QStringLiteral("saving every document")); }
    void _toggleSidebar() override { state_->toggleSidebar(); }
    void _openAgentSettings() override { state_->openAgentSettings(); }
    void _onRemoveProjectRequested(QString path) override
    {
        detach(state_->_onRemoveProjectRequested(std::move(path)), QStringLiteral("removing a project"));
    }
    void _showShortcuts() override { state_->showShortcuts(); }
    void _onProjectPicked(QString path) override
    {
        detach(state_->_onProjectPicked(std::move(path)), QStringLiteral("opening a picked project"));
    }
    QCoro::Task<bool> _runAddProjectDialog() override { return state_->_runAddProjectDialog(); }
    void _showWorkspaceSearch() override { state_->showWorkspaceSearch(); }
    QQuickItem* _settingsPage(std::function<void()> close, std::function<void(QString id, QString label)> sectionChanged,
                              QQuickItem* parent) override
    {
        SettingsPageRequest request;
        request.closeOverride = std::move(close);
        request.initialSection = settings_app::SettingsSection::account;
        request.showHeader = false;
        if (sectionChanged)
            request.onSectionChanged = [sectionChanged = std::move(sectionChanged)](settings_app::SettingsSection section,
                                                                                   const QString& label) {
                sectionChanged(enumName(section), label);
            };
        std::unique_ptr<settings_app::SettingsPage> page = state_->settingsPage(std::move(request));
        QQuickItem* view = makeView(engine_, QStringLiteral("SettingsPageView"), {{QStringLiteral("page"), QVariant::fromValue(page.get())}},
                                    parent);
        if (view)
            page.release()->setParent(view);
        return view;
    }
    void setAccountSection(RenewedAccountSection section) override
    {
        // One object for the workbench's life, so that a page already shown follows the new values.
        if (accountSection_) {
            accountSection_->setSection(std::move(section));
            return;
        }
        accountSection_ = new RenewedAccountSectionModel(std::move(section), state_.get());
        state_->setAccountSection(accountSection_);
    }
    QCoro::Task<std::optional<project_builder_app::ManagedEditorContext>> _captureManagedEditorContext() override
    {
        return state_->_captureManagedEditorContext();
    }
    QCoro::Task<void> _validateManagedEditorContext(project_builder_app::ManagedEditorContext context) override
    {
        return state_->_validateManagedEditorContext(std::move(context));
    }
    void _openPreview() override { state_->dockPreview(); }
    QCoro::Task<void> _openAtLocation(QString path, int line, int column, std::function<bool()> isCurrent) override
    {
        co_await state_->openAtLocation(std::move(path), line, column, std::move(isCurrent));
    }
    QList<std::shared_ptr<terminal_app::TerminalSessionEntry>> terminalEntries() const override
    {
        return state_->terminals() ? state_->terminals()->entries() : QList<std::shared_ptr<terminal_app::TerminalSessionEntry>>();
    }
    void terminateTerminal(QString id) override
    {
        if (state_->terminals())
            detach(state_->terminals()->terminate(std::move(id)), QStringLiteral("ending a terminal"));
    }
    std::optional<QString> gitBranch() const override { return state_->gitBranch(); }

private:
    static VarnelWorkbenchStateInputs stateInputs(const VarnelWorkbenchBuilderInputs& given, const VarnelWorkbenchInputs& made,
                                                  QQuickItem* host, editor_app::DispositionPresenter* dialogs)
    {
        VarnelWorkbenchStateInputs in;
        in.root = made.root;
        in.registry = made.contracts;
        in.initialMode = made.mode;
        in.notifications = given.notifications;
        in.quitRequest = given.quitRequest;
        in.dialogs = dialogs;
        in.dialogContext = host;
        // The builder's inputs outlive every workbench it makes.
        if (given.preferences)
            in.preferences = std::shared_ptr<core::PreferencesStore>(given.preferences, [](core::PreferencesStore*) {});
        VarnelAdeAppState* state = made.state;
        if (!state)
            return in;
        in.builderSessions = state->builderSessionStore();
        if (state->inputs().projects)
            in.projectEntries = state->inputs().projects->entries();
        // Made here if nothing made them yet: the workbench follows the one set of managed sessions
        // for its life, and a first session started later would otherwise never reach its panels.
        in.managedSessions = state->_managedSessions().workspaceSessions();
        const QPointer<VarnelAdeAppState> alive(state);
        in.localAllowed = [alive] { return alive && alive->mounted() && alive->_localAllowed() && !alive->_managedWriting(); };
        in.selectProject = [alive](QString path, std::optional<VarnelShellMode> mode) -> QCoro::Task<bool> {
            if (!alive)
                co_return false;
            co_return co_await alive->_selectProject(std::move(path), mode);
        };
        in.addProject = [alive](QString path, projects_app::ProjectSource source, VarnelShellMode mode) {
            if (alive)
                detach(alive->_addProject(std::move(path), source, mode), QStringLiteral("adding a project"));
        };
        in.removeProject = [alive](QString path) {
            if (alive)
                detach(alive->_removeProject(std::move(path)), QStringLiteral("removing a project"));
        };
        in.openFolder = [alive] {
            if (alive)
                detach(alive->_openWorkspace(), QStringLiteral("opening a folder"));
        };
        if (made.root)
            in.closeWorkspace = [alive] {
                if (alive)
                    detach(alive->_closeWorkspace(), QStringLiteral("closing the workspace"));
            };
        // The main window's wiring lives under the app state once the window was built; the
        // requests that start sessions or the new-app page go to it when they happen.
        const auto shellOf = [](const QPointer<VarnelAdeAppState>& of) { return of ? of->findChild<VarnelRenewedShell*>() : nullptr; };
        in.askNewApp = [alive, shellOf](QString name) {
            if (VarnelRenewedShell* shell = shellOf(alive))
                shell->_askNewApp(std::move(name));
        };
        in.closeAppFeatures = [alive]() -> QCoro::Task<void> {
            if (alive)
                co_await alive->_closeAppFeatures();
        };
        in.newManagedSession = [alive, shellOf] {
            if (VarnelRenewedShell* shell = shellOf(alive))
                detach(shell->_newRenewalSession(), QStringLiteral("starting a session"));
        };
        in.newManagedSessionWithSelection = [alive, shellOf] {
            if (VarnelRenewedShell* shell = shellOf(alive))
                detach(shell->_newRenewalSession({.withEditorContext = true}), QStringLiteral("starting a session"));
        };
        in.sidebarCollapsedChanged = [alive](bool collapsed) {
            if (alive)
                alive->setWorkbenchSidebarCollapsed(collapsed);
        };
        return in;
    }

    QQmlEngine* engine_ = nullptr;
    QPointer<QQuickItem> host_;
    QPointer<QQuickItem> window_;
    std::unique_ptr<settings_app::WorkspaceTrustStore> trustStore_;
    std::unique_ptr<editor_app::DialogDispositionPresenter> ownDialogs_;
    std::unique_ptr<VarnelWorkbenchState> state_;
    // A child of the state.
    QPointer<RenewedAccountSectionModel> accountSection_;
};

} // namespace

std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> varnelWorkbenchBuilder(VarnelWorkbenchBuilderInputs inputs)
{
    return [inputs](VarnelWorkbenchInputs made) -> std::unique_ptr<VarnelWorkbenchPort> {
        return std::make_unique<BuiltWorkbench>(inputs, std::move(made));
    };
}

VarnelWorkbenchState* builtWorkbenchState(VarnelWorkbenchPort* workbench)
{
    auto* built = dynamic_cast<BuiltWorkbench*>(workbench);
    return built ? &built->state() : nullptr;
}

} // namespace varnel::app
