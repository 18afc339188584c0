/*
 * Builds the renewed main window inside a QML item. The app state, the session rows and the end of
 * QML construction can arrive in any order, so each of them ends in rebuild(), which returns early
 * until the item is complete and has a state and an engine. It then gathers the inputs from the
 * state and the item's surroundings and hands them to buildVarnelRenewedShell with the converted
 * rows. The page and card builders passed along are closures that may run later, so they hold QML
 * components, the engine and the account through weak pointers.
 */
#include "varnel/renewed_shell/varnel_renewed_shell_view.h"

#include "agent_team_app/team_sessions/agent_team_session_rows.h"
#include "customer_app/gate/customer_session_scope.h"
#include "customer_app/usage/customer_usage_view.h"
#include "run_app/preview/varnel_preview_web_view.h"
#include "varnel/app_state/varnel_ade_app_state.h"
#include "varnel/renewed_shell/varnel_renewed_shell.h"
#include "varnel/shell_views/desktop_remote_apps.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::app {

namespace {

// The usage views make no request while the account cannot reach the service: each gets the
// account's offline flag before it is shown, and follows it while it lives.
void followOffline(QQuickItem* item, const QPointer<customer_app::CustomerController>& account)
{
    // An item of another type, or a missing account, is left as it is, so the caller can pass
    // whatever view it made.
    auto* usage = qobject_cast<customer_app::CustomerUsageView*>(item);
    if (!usage || !account)
        return;
    usage->setOffline(!account->canUseServer());
    // The view is the connection's context object, so the connection ends with the view and the
    // captured raw pointer is not used after it.
    QObject::connect(account, &customer_app::CustomerController::changed, usage, [usage, account] {
        if (account)
            usage->setOffline(!account->canUseServer());
    });
}

// A view of `component` under `parent`, or none. The parent also owns it: a visual parent alone
// deletes nothing, and a view made in C++ has no other owner.
renewal_app::RenewalViewBuilder viewBuilderOf(QPointer<QQmlComponent> component, QPointer<customer_app::CustomerController> account = {})
{
    // Without a component the result is an empty function, not a builder that returns null, so its
    // holder can test for the view before calling.
    if (!component)
        return {};
    return [component, account](QQuickItem* parent) -> QQuickItem* {
        // Checked again because the builder may run long after it was made, when the component may
        // already be gone.
        if (!component)
            return nullptr;
        // Creating in the parent's context lets the new view resolve the same names and context
        // properties as the item it goes into.
        QObject* made = component->create(qmlContext(parent));
        auto* item = qobject_cast<QQuickItem*>(made);
        if (!item) {
            // The component's root may be a plain QObject, which cannot be shown and would have no
            // owner. After a failed creation this is null and the delete does nothing.
            delete made;
            return nullptr;
        }
        followOffline(item, account);
        item->setParentItem(parent);
        item->setParent(parent);
        return item;
    };
}

} // namespace

VarnelRenewedShellView::VarnelRenewedShellView(QQuickItem* parent) : QQuickItem(parent)
{
    setObjectName(QStringLiteral("varnel.app.renewed_shell"));
}

QObject* VarnelRenewedShellView::appState() const { return state_; }

void VarnelRenewedShellView::setAppState(QObject* state)
{
    // Null and an object of any other type both become no state.
    auto* typed = qobject_cast<VarnelAdeAppState*>(state);
    if (typed == state_)
        return;
    state_ = typed;
    emit appStateChanged();
    rebuild();
}

void VarnelRenewedShellView::setSessions(QVariantList sessions)
{
    if (sessions == sessions_)
        return;
    sessions_ = std::move(sessions);
    emit sessionsChanged();
    rebuild();
}

void VarnelRenewedShellView::componentComplete()
{
    // The base call marks the item complete. Before it rebuild() would return early, as it did for
    // the properties QML set during construction.
    QQuickItem::componentComplete();
    rebuild();
}

QList<renewal_app::RenewalSession> VarnelRenewedShellView::sessionsOf(const QVariantList& rows)
{
    return agent_team_app::sessionsOfRows(rows);
}

namespace {

// The new-app destination: the full-stack apps of the account, with the name asked for handed on.
std::function<QQuickItem*(NewAppPageInputs, QQuickItem*)> remoteAppsPage(QQmlEngine* engine, customer_app::CustomerServerService* service)
{
    // The preview builder below outlives this call and may run after the engine is destroyed; it
    // then returns no view.
    QPointer<QQmlEngine> previews = engine;
    return [previews, service](NewAppPageInputs in, QQuickItem* parent) -> QQuickItem* {
        // Made with new and not by QML, so the page has no context of its own. It takes the
        // parent's before its inputs are set.
        auto* page = new DesktopRemoteApps();
        if (QQmlContext* context = parent ? qmlContext(parent) : nullptr)
            QQmlEngine::setContextForObject(page, context);
        page->setParent(parent);
        page->setParentItem(parent);
        page->setInputs({.service = service,
                         .remoteAllowed = in.remoteAllowed,
                         .previewBuilder = [previews](const QString& address, int reloadToken) -> QQuickItem* {
                             return previews ? run_app::makeConfinedPreviewWebView(*previews, address, reloadToken) : nullptr;
                         },
                         .newAppName = std::move(in.name)});
        return page;
    };
}

} // namespace

void VarnelRenewedShellView::rebuild()
{
    // Before completion the item has no context yet, and the frame's views need one.
    if (!isComponentComplete() || !state_ || !qmlEngine(this))
        return;
    const VarnelAdeAppInputs& given = state_->inputs();
    VarnelRenewedShellInputs inputs;
    inputs.projects = given.projects;
    inputs.service = given.service;
    // This may be null. The usage views are then still built, only without an offline flag to
    // follow.
    inputs.account = customer_app::CustomerSessionScope::maybeOf(this);
    inputs.accountRecord = given.account;
    inputs.workspaceController = given.workspaceController;
    inputs.builderSessions = state_->builderSessionStore();
    inputs.frames = vexa_kit::VexaKitServices::of(this).frameScheduler();
    inputs.usageCard = viewBuilderOf(given.usageCard, inputs.account);
    inputs.usagePage = viewBuilderOf(given.usagePage, inputs.account);
    inputs.newAppPage = remoteAppsPage(qmlEngine(this), given.service);
    buildVarnelRenewedShell(*state_, sessionsOf(sessions_), std::move(inputs), this);
}

QQmlComponent* varnelRenewedShellComponent(QQmlEngine* engine, QObject* owner)
{
    auto* component = new QQmlComponent(engine, owner);
    // The source is given inline, so nothing is loaded from the URL; it serves as the base for
    // relative names and as the place named in errors. The import must match the module in which
    // VarnelRenewedShellView is registered.
    component->setData(QByteArrayLiteral("import varnel.varnel\nVarnelRenewedShellView {}\n"),
                       QUrl(QStringLiteral("qrc:/varnel/varnel/RenewedShellEntry.qml")));
    return component;
}

} // namespace varnel::app
