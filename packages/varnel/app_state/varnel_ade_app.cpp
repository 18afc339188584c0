/*
 * Turns the entry's app-wide settings and one workspace's context into a running app. The inputs
 * are gathered first, a state object is built over them, and a QML root view that reads the state
 * is created last. Until the view exists the state is held locally, so a failure on the way
 * destroys it; afterwards it lives and dies with the view. The builder closure keeps its own copy
 * of the entry and can therefore be called once per scope, but the raw pointers in that copy are
 * not kept alive by it.
 */
#include "varnel/app_state/varnel_ade_app.h"

#include "customer_app/controller/customer_controller.h"
#include "settings_app/notifications/desktop_notifications.h"
#include "shell_app/bootstrap/shell_bootstrap.h"
#include "varnel/app_state/desktop_app_features.h"

#include <QLoggingCategory>
#include <QQmlComponent>

namespace varnel::app {

namespace {

Q_LOGGING_CATEGORY(appLog, "varnel.app")

} // namespace

VarnelAdeAppInputs varnelAdeAppInputs(const VarnelAdeAppEntry& entry, const DesktopIdeWorkspaceContext& context,
                                      customer_app::CustomerIdeWorkspaceController* controller)
{
    // QPointer clears itself when the controller is deleted, which is what lets the two access
    // callbacks below test it on each call.
    const QPointer<customer_app::CustomerController> account(entry.accountController);
    // Copied out of the entry so that the notification callbacks hold the pointer itself and not a
    // reference to `entry`, which may be gone when they run.
    settings_app::DesktopNotifications* notifications = entry.notifications;
    auto features = std::make_shared<DesktopAppFeatures>(DesktopAppFeatureInputs{
        .launcher = entry.launcher ? entry.launcher : shell_app::createDesktopLauncher(),
        .ideAi = entry.ideAi,
        .database = context.database,
        .preferences = entry.preferences,
        .scope = context.scope,
        .agentTeams = context.agentTeams,
    });
    return VarnelAdeAppInputs{
        .root = context.root,
        .projects = context.projects,
        // A controller that went away allows nothing.
        .canUseLocal = entry.accountController ? std::function<bool()>([account] { return account && account->canUseLocal(); })
                                               : std::function<bool()>(),
        .canUseServer = entry.accountController ? std::function<bool()>([account] { return account && account->canUseServer(); })
                                                : std::function<bool()>(),
        .accountDisplayName = entry.account.displayName,
        .signOut = entry.signOut,
        .clearPendingNotifications = [notifications] {
            // Not awaited: the sign-out that calls this goes on while the clearing may still be
            // running.
            if (notifications)
                detach(notifications->clearPending(), QStringLiteral("clearing pending desktop notifications"));
        },
        .notify = [notifications](const settings_app::DesktopAttention& attention) {
            if (notifications)
                detach(settings_app::withoutDelivery(notifications->emit_(attention)), QStringLiteral("sending a desktop notification"));
        },
        .workspaceController = controller,
        .scope = context.scope,
        .preferences = entry.preferences,
        .fileDialogs = entry.fileDialogs,
        .features = std::move(features),
        .workbenchBuilder = entry.workbenchBuilder,
        .askTrust = {},
        .askDeparture = {},
        .confirmSignOut = {},
        .showSignOutFailure = {},
        .renewedShell = entry.renewedShell,
        .account = entry.account,
        .service = entry.service,
        .previewBuilder = entry.previewBuilder,
        .usageCard = entry.usageCard,
        .usagePage = entry.usagePage,
    };
}

QQuickItem* buildVarnelAdeApp(const VarnelAdeAppEntry& entry, const DesktopIdeWorkspaceContext& context,
                              customer_app::CustomerIdeWorkspaceController* controller)
{
    // Checked before the state is made, because its constructor already marks the root as opened
    // and attaches to the workspace controller.
    if (!entry.engine)
        return nullptr;
    auto state = std::make_unique<VarnelAdeAppState>(varnelAdeAppInputs(entry, context, controller));
    QQmlComponent component(entry.engine, QUrl(QStringLiteral("qrc:/varnel/varnel/VarnelAdeAppView.qml")));
    // Passed as an initial property so that the view's bindings find the state on their first
    // evaluation.
    QObject* made = component.createWithInitialProperties({{QStringLiteral("appState"), QVariant::fromValue<QObject*>(state.get())}});
    auto* view = qobject_cast<QQuickItem*>(made);
    // Null both when creation failed and when the root object is not a QQuickItem; deleting `made`
    // covers the two, since deleting null does nothing.
    if (!view) {
        qCWarning(appLog).noquote() << "The app view could not be made:" << component.errorString();
        delete made;
        return nullptr;
    }
    // The view is rebuilt whenever the account's state changes.
    if (entry.accountController)
        QObject::connect(entry.accountController, &customer_app::CustomerController::changed, state.get(), &VarnelAdeAppState::changed);
    // The view goes before the state it reads: the state is its child.
    state.release()->setParent(view);
    return view;
}

std::function<QObject*(DesktopIdeWorkspaceContext, customer_app::CustomerIdeWorkspaceController*)> varnelAdeAppBuilder(
    VarnelAdeAppEntry entry)
{
    return [entry = std::move(entry)](DesktopIdeWorkspaceContext context, customer_app::CustomerIdeWorkspaceController* controller) {
        return static_cast<QObject*>(buildVarnelAdeApp(entry, context, controller));
    };
}

} // namespace varnel::app
