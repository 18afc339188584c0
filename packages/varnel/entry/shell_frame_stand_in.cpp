/*
 * Shows a simple shell frame (top bar, sidebar, empty state) for one workspace root and keeps the
 * native menu bar in step with it. A menu choice travels by id through commands_ to a handler,
 * which either queues the work on the app state or runs the frame's own open and close coroutines;
 * those end in setRoot, which signals the new root and sends the menus again. The builders at the
 * end make this frame as a whole app or as the app state's workbench, or assemble the app with the
 * real workbench.
 */
#include "varnel/entry/shell_frame_stand_in.h"

#include "varnel/app_state/project_dialogs.h"
#include "varnel/workbench/varnel_workbench_builder.h"

#include "base/async.h"
#include "shell_app/history/workspace_history.h"
#include "shell_app/menu/native_menus.h"
#include "shell_app/menu/native_shell_menu.h"
#include "shell_app/menu/shell_commands.h"
#include "varnel/app_state/varnel_ade_app.h"
#include "varnel/app_state/varnel_ade_app_state.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace varnel::app {

namespace {

const QString openId = QStringLiteral("workspace.open");
const QString closeId = QStringLiteral("workspace.close");
const QString updatesId = QStringLiteral("app.checkForUpdates");

// The required state property is the ShellFrameStandIn itself, handed over in loadView, so
// workspaceName and rootPath must stay readable as its properties.
const QByteArray frameQml = R"(
import QtQuick
import varnel.shell_app
import varnel.varnel

Item {
    id: frame
    objectName: "varnel.shell_frame"
    required property var state

    VarnelShellTopBar {
        id: bar
        width: frame.width
        model: VarnelShellTopBarModel {
            workspaceName: frame.state.workspaceName
            currentPath: frame.state.rootPath
            showIdentity: true
            currentView: 0
        }
    }
    VarnelSidebar {
        id: side
        anchors.top: bar.bottom
        anchors.bottom: frame.bottom
        model: VarnelSidebarModel { title: frame.state.workspaceName }
    }
    CenteredEmptyState {
        anchors.top: bar.bottom
        anchors.bottom: frame.bottom
        anchors.left: side.right
        anchors.right: frame.right
    }
}
)";

} // namespace

ShellFrameStandIn::ShellFrameStandIn(Inputs inputs, QQuickItem* parent)
    : QQuickItem(parent), inputs_(std::move(inputs)), root_(inputs_.root)
{
    QPointer<ShellFrameStandIn> self(this);
    shell_app::ShellCommandHandlers handlers;
    // With an app state, opening and closing are left to it. Without one the frame does both
    // itself and changes its own root.
    if (QPointer<VarnelAdeAppState> state = inputs_.state) {
        // Queued: the state replaces this frame when its root changes, which may happen before the
        // command's call returns.
        handlers.insert(openId, [state] {
            // The state may be gone by the time the queued call runs, so the guarded pointer is
            // tested again inside.
            QMetaObject::invokeMethod(state, [state] {
                if (state)
                    detach(state->_openWorkspace(), QStringLiteral("opening a folder"));
            }, Qt::QueuedConnection);
        });
        handlers.insert(closeId, [state] {
            QMetaObject::invokeMethod(state, [state] {
                if (state)
                    detach(state->_closeWorkspace(), QStringLiteral("closing the workspace"));
            }, Qt::QueuedConnection);
        });
    } else {
        handlers.insert(openId, [self] {
            if (self)
                detach(self->openWorkspace(), QStringLiteral("opening a folder"));
        });
        handlers.insert(closeId, [self] {
            if (self)
                detach(self->closeWorkspaceNow(), QStringLiteral("closing the workspace"));
        });
    }
    handlers.insert(updatesId, [self] {
        if (self && self->inputs_.showUpdates)
            self->inputs_.showUpdates(self);
    });
    commands_ = shell_app::buildShellCommands([](const QString&) { return true; }, handlers);
    // A menu choice comes back as a command id, and an id that has no command is ignored. The
    // guarded pointer covers a choice that arrives after the frame is gone.
    shell_app::NativeShellMenu::attach(this, [self](const QString& id) {
        if (!self)
            return;
        if (const ui::VarnelCommand* command = self->commands_.lookup(id))
            command->invokeAllowed();
    });
    loadView();
}

ShellFrameStandIn::~ShellFrameStandIn()
{
    // First the flag that silences sendMenus and the end of the lifetime, so that a coroutine
    // still waiting on a dialog or a store finds its guard dead and leaves the members alone. The
    // view goes while this object, its state, still stands.
    mounted_ = false;
    lifetime_.end();
    disconnect(frameConnection_);
    shell_app::NativeShellMenu::detach(this);
    delete view_.data();
}

void ShellFrameStandIn::loadView()
{
    // Without an engine the frame has no view, but its commands and menus still work.
    if (!inputs_.engine)
        return;
    QQmlComponent component(inputs_.engine);
    component.setData(frameQml, QUrl(QStringLiteral("qrc:/varnel/entry/ShellFrameStandIn.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("state"), QVariant::fromValue<QObject*>(this)}},
                                                          inputs_.engine->rootContext());
    auto* view = qobject_cast<QQuickItem*>(made);
    // Null both when the QML failed to load and when its root is not an item; in the second case
    // the made object still has to be deleted.
    if (!view) {
        qWarning("The shell frame did not load: %s", qPrintable(component.errorString()));
        delete made;
        return;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParentItem(this);
    view->setParent(this);
    view->setSize(size());
    connect(this, &QQuickItem::widthChanged, view, [this, view] { view->setWidth(width()); });
    // Bound to the view as context object, so the connection ends when the view is deleted.
    connect(this, &QQuickItem::heightChanged, view, [this, view] { view->setHeight(height()); });
    view_ = view;
}

QString ShellFrameStandIn::workspaceName() const
{
    return root_ ? _workspaceNameOf(*root_) : QString();
}

void ShellFrameStandIn::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // value.window is meaningful only for a scene change, so the kind of change has to be tested
    // first.
    if (change != ItemSceneChange || value.window == window_)
        return;
    // Frames of the window just left must no longer send this frame's menus.
    disconnect(frameConnection_);
    window_ = value.window;
    if (window_)
        // After each frame, as the workbench does; an unchanged set is not sent again.
        frameConnection_ = connect(window_, &QQuickWindow::afterAnimating, this, &ShellFrameStandIn::sendMenus);
    // Sent at once too, without waiting for the new window's first frame.
    sendMenus();
}

void ShellFrameStandIn::sendMenus()
{
    if (!mounted_)
        return;
    // Whether a root is open is an input of the menus, which is why setRoot sends them again.
    detach(shell_app::NativeShellMenu::update(shell_app::buildNativeShellMenus(commands_, {}, root_.has_value())),
           QStringLiteral("sending the menu bar"));
}

void ShellFrameStandIn::setRoot(std::optional<QString> root)
{
    // An equal root is no change: no signal and no menus. Going from no root to a folder, or back,
    // passes on.
    if (root == root_)
        return;
    root_ = std::move(root);
    emit rootChanged();
    sendMenus();
}

QCoro::Task<void> ShellFrameStandIn::openWorkspace()
{
    if (!inputs_.fileDialogs)
        co_return;
    // Taken before the first wait: the frame can be destroyed while the folder dialog is open, and
    // after that no member may be touched. A cancelled dialog leaves the root as it was.
    LifetimeGuard guard = lifetime_.guard();
    const std::optional<QString> picked = co_await shell_app::pickWorkspaceFolder(*inputs_.fileDialogs, root_);
    if (!guard.alive() || !picked)
        co_return;
    // The new root shows before it is stored, so a slow store does not hold up the frame, and a
    // failed one leaves the folder open.
    setRoot(picked);
    if (inputs_.preferences)
        co_await shell_app::rememberWorkspace(*inputs_.preferences, picked, inputs_.scope);
}

namespace {

// Parameters are taken by value, so the step owns its scope text across the wait. Without a store
// there is nothing to forget and the step still answers true; a failure of the store passes on as
// an exception.
QCoro::Task<bool> forgetLastRoot(core::PreferencesStore* preferences, QString scope)
{
    if (preferences)
        co_await shell_app::rememberWorkspace(*preferences, std::nullopt, scope);
    co_return true;
}

} // namespace

QCoro::Task<void> ShellFrameStandIn::closeWorkspaceNow()
{
    LifetimeGuard guard = lifetime_.guard();
    // The bind copies the store pointer and the scope, so the step needs nothing from the frame
    // once it runs.
    const FinishStep finish = std::bind(forgetLastRoot, inputs_.preferences, inputs_.scope);
    const bool closed = co_await closeWorkspace(finish, ui::VarnelClosePurpose::closeWorkspace, std::nullopt);
    // The root is cleared only after the stored one was forgotten, and only if the frame outlived
    // the wait.
    if (closed && guard.alive())
        setRoot(std::nullopt);
}

// Closing is just the finish step: its answer decides, and a missing step counts as closed. The
// purpose and the last argument are not looked at.
QCoro::Task<bool> ShellFrameStandIn::closeWorkspace(FinishStep finish, ui::VarnelClosePurpose, std::optional<QString>)
{
    if (!finish)
        co_return true;
    const bool finished = co_await finish();
    co_return finished;
}

// Admits every folder, whatever its source.
QCoro::Task<bool> ShellFrameStandIn::admitFolder(QString, projects_app::ProjectSource)
{
    co_return true;
}

// Leaves state unset, so the frame handles open and close itself. The inputs are copied into the
// builder, and the frame is made without a parent, so the caller has to take ownership.
VarnelAppBuilder shellFrameAppBuilder(VarnelAppBuildInputs inputs)
{
    return [inputs](DesktopIdeWorkspaceContext context, customer_app::CustomerIdeWorkspaceController*) -> QObject* {
        return new ShellFrameStandIn({
            .root = context.root,
            .scope = context.scope,
            .preferences = inputs.preferences,
            .fileDialogs = inputs.fileDialogs,
            .engine = inputs.engine,
            .showUpdates = inputs.showUpdates,
        });
    };
}

// Passes the app state on, so open and close go to it. The scope is the state's own, or empty
// without a state.
std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> shellFrameWorkbenchBuilder(VarnelAppBuildInputs inputs)
{
    return [inputs](VarnelWorkbenchInputs workbench) -> std::unique_ptr<VarnelWorkbenchPort> {
        return std::make_unique<ShellFrameStandIn>(ShellFrameStandIn::Inputs{
            .root = workbench.root,
            .scope = workbench.state ? workbench.state->scope() : QString(),
            .preferences = inputs.preferences,
            .fileDialogs = inputs.fileDialogs,
            .engine = inputs.engine,
            .showUpdates = inputs.showUpdates,
            .state = workbench.state,
        });
    };
}

namespace {

// The real workbench of each root, with the app's project dialogs, which live as long as the
// builder the app state keeps.
std::function<std::unique_ptr<VarnelWorkbenchPort>(VarnelWorkbenchInputs)> workbenchBuilderOf(const VarnelAppBuildInputs& inputs)
{
    // The workbench builder gets only a bare pointer to the dialogs. The returned lambda must keep
    // capturing the shared pointer, or that pointer would dangle once this function returns;
    // copies of the lambda share the one set of dialogs.
    auto projectDialogs = std::make_shared<VarnelProjectDialogs>(inputs.fileDialogs);
    auto build = varnelWorkbenchBuilder({
        .engine = inputs.engine,
        .notifications = inputs.notifications,
        .preferences = inputs.preferences,
        .quitRequest = inputs.quitRequest,
        .projectDialogs = projectDialogs.get(),
    });
    return [projectDialogs, build](VarnelWorkbenchInputs made) { return build(std::move(made)); };
}

} // namespace

// Maps the build inputs onto the app's entry. Unlike the two builders above, it makes no
// ShellFrameStandIn: each root gets its workbench from workbenchBuilderOf.
VarnelAppBuilder varnelAppBuilder(VarnelAppBuildInputs inputs)
{
    return varnelAdeAppBuilder(VarnelAdeAppEntry{
        .engine = inputs.engine,
        .launcher = nullptr,
        .account = inputs.account,
        .accountController = inputs.accountController,
        .signOut = inputs.signOut,
        .ideAi = inputs.ideAi,
        .notifications = inputs.notifications,
        .service = inputs.service,
        .previewBuilder = inputs.previewComponent,
        .usageCard = inputs.usageCard,
        .usagePage = inputs.usagePage,
        .preferences = inputs.preferences,
        .fileDialogs = inputs.fileDialogs,
        .workbenchBuilder = workbenchBuilderOf(inputs),
        .renewedShell = inputs.renewedShell,
    });
}

} // namespace varnel::app
