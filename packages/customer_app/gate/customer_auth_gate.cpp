/*
 * Builds the item tree behind the sign-in and swaps its content as the controller's state changes.
 * The session scope fills the gate, the analytics scope fills the session scope, and the
 * administrator's view or the customer root fills that. Each `changed` of the controller leads to
 * rebuild(), which replaces the content only when the mode or the account differs. The customer
 * root gets the gate as a property, and fillHome() later puts the workspace into its home item.
 * Teardown runs in a fixed order: the controller is disposed, the content deleted, and then the
 * controller itself destroyed.
 */
#include "customer_app/gate/customer_auth_gate.h"

#include "customer_app/controller/customer_controller.h"
#include "customer_app/gate/customer_link_stream.h"
#include "customer_app/gate/customer_session_scope.h"
#include "customer_app/ide_workspace/customer_ide_invitation_inbox.h"
#include "customer_app/preview/customer_preview_allowed.h"
#include "customer_app/views/customer_analytics_scope.h"
#include "ui/theme/varnel_fonts.h"

#include "base/async.h"

#include <QFont>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace varnel::customer_app {

namespace {

// Makes `parent` both the visual parent and the QObject owner, so `item` is deleted with it. The
// size is copied once because the signals report only later changes; with `item` as their context,
// the connections end when either side goes.
void fill(QQuickItem* item, QQuickItem* parent)
{
    item->setParentItem(parent);
    item->setParent(parent);
    item->setSize(parent->size());
    QObject::connect(parent, &QQuickItem::widthChanged, item, [item, parent] { item->setWidth(parent->width()); });
    QObject::connect(parent, &QQuickItem::heightChanged, item, [item, parent] { item->setHeight(parent->height()); });
}

// The customer's inbox of team-workspace invitations over `context`; its content view lives as long
// as the dialog.
QCoro::Task<void> showInbox(QPointer<QQuickItem> context, CustomerInvitationsRequest request)
{
    // A context that is already gone, or that has no engine, ends the request without a dialog.
    QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        co_return;
    // The component is a child of `context` and can be deleted with it while the dialog is
    // awaited, hence the QPointer and the checks before deleteLater().
    QPointer<QQmlComponent> content =
        new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerIdeInvitationsContent.qml")), context.data());
    QQuickItem* anchor = context.data();
    QObject* listenable = request.controller;
    try {
        co_await showCustomerIdeInvitations(content.data(), anchor, listenable, std::move(request.canAccept), request.service,
                                            std::move(request.currentUserId), std::move(request.userId));
    } catch (...) {
        if (content)
            content->deleteLater();
        throw;
    }
    if (content)
        content->deleteLater();
}

} // namespace

// `parameters_` is declared before `controller_`, so the controller is made from the stored member
// and not from the moved-out argument. The service is dereferenced here and must not be null.
CustomerAuthGate::CustomerAuthGate(CustomerAuthGateParameters parameters, QQuickItem* parent)
    : QQuickItem(parent), parameters_(std::move(parameters)),
      controller_(std::make_unique<CustomerController>(*parameters_.service, parameters_.clock, parameters_.timers))
{
    // The customer mode loads only what the service serves, whatever address the service sends.
    parameters_.previewBuilder = guardCustomerPreviews(std::move(parameters_.previewBuilder), parameters_.service->webOrigin(),
                                                       [this] { return parameters_.engine ? parameters_.engine : qmlEngine(this); });
    sessionScope_ = new CustomerSessionScope(controller_.get(), this);
    fill(sessionScope_, this);
    analyticsScope_ = new CustomerAnalyticsScope(sessionScope_);
    analyticsScope_->setService(parameters_.service);
    fill(analyticsScope_, sessionScope_);

    // Once per controller: the restore is started here and its future kept for the links.
    restore_ = SharedOperation<void>(controller_->restoreSession());
    // Connected after `restore_` is set, because linkArrived() takes a future from it.
    if (parameters_.links)
        subscription_ = connect(parameters_.links, &CustomerLinkStream::linkArrived, this, &CustomerAuthGate::linkArrived);
    // The direct call shows the first content without waiting for a signal, and covers a change
    // made while the restore was being started, before this connection existed.
    connect(controller_.get(), &CustomerController::changed, this, &CustomerAuthGate::rebuild);
    rebuild();
}

// The content is deleted by hand because, as a child item, it would otherwise last until the base
// class destructor, which runs after `controller_` is destroyed.
CustomerAuthGate::~CustomerAuthGate()
{
    leave();
    // The views go before the controller they read.
    delete content_.data();
}

void CustomerAuthGate::leave()
{
    if (gone_)
        return;
    // Set before dispose(), so a `changed` emitted during it finds rebuild() returning at once.
    gone_ = true;
    disconnect(subscription_);
    lifetime_.end();
    controller_->dispose();
}

void CustomerAuthGate::linkArrived(const QString& address)
{
    detach(handOver(lifetime_.guard(), this, restore_.future(), address), QStringLiteral("handing an app link to the sign-in"));
}

// Static, with a guard beside the pointer, because the wait can outlast the gate. The address is
// taken by value since the caller's reference need not live that long.
QCoro::Task<void> CustomerAuthGate::handOver(LifetimeGuard guard, CustomerAuthGate* gate, QCoro::Task<void> restored,
                                             QString address)
{
    try {
        co_await std::move(restored);
    } catch (...) {
        // A failed restore leaves the sign-in screen; the link may still sign in.
    }
    // The guard is asked first: `gate` may be read only while it is alive.
    if (!guard.alive() || gate->gone_)
        co_return;
    co_await gate->controller_->receiveLoginLink(std::move(address));
}

void CustomerAuthGate::rebuild()
{
    if (gone_)
        return;
    const CustomerController& controller = *controller_;
    const auto& snapshot = controller.snapshot();
    // An administrator who is browsing gets the customer mode, as does anyone whose snapshot has
    // not arrived yet.
    const bool admin = controller.loginState() == CustomerLoginState::signedIn && snapshot
                       && snapshot->account.role == CustomerRole::admin && !controller.browsing();
    const Mode mode = admin ? Mode::admin : Mode::customer;
    // Another account gets a fresh view; the same one keeps what it shows.
    const QString key = snapshot ? controller.signedInUserId().value_or(QStringLiteral("email:") + snapshot->account.email) : QString();
    // If the last build gave nothing, `content_` is null and the next change tries again, even
    // with the same mode and key.
    if (content_ && mode == mode_ && key == contentKey_)
        return;

    delete content_.data();
    content_ = nullptr;
    mode_ = mode;
    contentKey_ = key;
    QQuickItem* built = nullptr;
    if (admin) {
        // The view may keep this callback longer than the controller lives; the QPointer then
        // makes it answer false.
        QPointer<CustomerController> target(controller_.get());
        CustomerAuthGateParameters::SignOut signOut = [target]() -> QCoro::Task<bool> {
            if (!target)
                co_return false;
            co_return co_await target->signOut();
        };
        if (parameters_.adminBuilder)
            built = parameters_.adminBuilder(snapshot->account, std::move(signOut));
    } else {
        built = buildCustomerRoot();
    }
    if (built) {
        fill(built, analyticsScope_);
        content_ = built;
    }
    // Emitted even when nothing was built, so listeners learn that the former content is gone.
    emit contentChanged();
}

// Returns the root without a parent, which rebuild() then gives it, or null when there is no
// engine or the load fails.
QQuickItem* CustomerAuthGate::buildCustomerRoot()
{
    QQmlEngine* engine = parameters_.engine ? parameters_.engine : qmlEngine(this);
    if (!engine) {
        qWarning("The sign-in gate has no QML engine for the customer mode");
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerModeRoot.qml")));
    // Passed as an initial property so that `gate` is set before the root's completion handlers
    // run.
    QObject* made = component.createWithInitialProperties({{QStringLiteral("gate"), QVariant::fromValue<QObject*>(this)}});
    auto* root = qobject_cast<QQuickItem*>(made);
    if (!root) {
        qWarning("The customer mode's root did not load: %s", qPrintable(component.errorString()));
        delete made;
        return nullptr;
    }
    // Keeps the JavaScript garbage collector from deleting the root, whose life is decided through
    // `content_`.
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    // Read, changed and written back whole, so the size and weight set in QML stay and only the
    // family differs.
    QFont font = root->property("font").value<QFont>();
    font.setFamily(ui::VarnelFonts::interfaceFamily());
    root->setProperty("font", font);
    return root;
}

// Makes the shell, then the workspace that uses it, then places the workspace in `home`, directly
// or inside the menu frame's wrapper. After leave() it does nothing, since the controller is
// disposed.
void CustomerAuthGate::fillHome(QQuickItem* home)
{
    if (!home || gone_)
        return;
    QQmlEngine* engine = parameters_.engine ? parameters_.engine : qmlEngine(this);
    CustomerWorkspaceShellParameters shellParameters;
    shellParameters.service = parameters_.service;
    shellParameters.controller = controller_.get();
    shellParameters.previewBuilder = parameters_.previewBuilder;
    // Wrapped only when set: a lambda around an empty function would look usable to the shell and
    // throw when called.
    if (parameters_.showUpdates)
        shellParameters.showUpdates = [show = parameters_.showUpdates](QQuickItem*) { show(); };
    shellParameters.timers = parameters_.timers;
    // The gate's own inbox unless its owner shows another.
    shellParameters.showInvitations = parameters_.showInvitations
            ? parameters_.showInvitations
            : [](QQuickItem* context, const CustomerInvitationsRequest& request) {
                  detach(showInbox(context, request), QStringLiteral("the invitation inbox"));
              };
    auto* shell = new CustomerWorkspaceShell(std::move(shellParameters));
    QQmlEngine::setObjectOwnership(shell, QQmlEngine::CppOwnership);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerWorkspace.qml")));
    // Created in the context of `home`, so the workspace can see the names visible there.
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller_.get())},
         {QStringLiteral("shell"), QVariant::fromValue<QObject*>(shell)}},
        qmlContext(home));
    auto* workspace = qobject_cast<QQuickItem*>(made);
    if (!workspace) {
        qWarning("The customer workspace did not load: %s", qPrintable(component.errorString()));
        // The shell has no parent yet, so it must be deleted here, after the object that was given
        // a pointer to it.
        delete made;
        delete shell;
        return;
    }
    // The shell lives and goes with its view.
    shell->setParent(workspace);
    QQmlEngine::setObjectOwnership(workspace, QQmlEngine::CppOwnership);
    fill(workspace, home);
    QQuickItem* shown = parameters_.menuFrame ? parameters_.menuFrame(home, workspace) : workspace;
    // With a separate wrapper, the wrapper fills `home`. The workspace is moved into it only if
    // the frame left it directly under `home`; a frame that has placed it elsewhere keeps its own
    // layout.
    if (shown && shown != workspace) {
        fill(shown, home);
        if (workspace->parentItem() == home)
            fill(workspace, shown);
    }
}

} // namespace varnel::customer_app
