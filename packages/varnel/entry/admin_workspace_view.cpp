/*
 * Shows the IDE-workspace host of the signed-in user and swaps it when the user or the API base
 * changes. A change of parent or scene looks up the account controller, whose changes then lead to
 * rebuild. There a key of API base and user id decides: an equal key keeps the host, a new one
 * tears down view and host and makes both again, an empty one leaves nothing shown.
 */
#include "varnel/entry/admin_workspace_view.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/gate/customer_session_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace varnel::app {

namespace {

const QByteArray hostViewQml = R"(
import QtQuick
import varnel.ui
import varnel.varnel
IdeWorkspaceHostView { hostTheme: VarnelTheme.dark }
)";

// The callable is a by-value parameter, so it lives in the coroutine's frame until the sign-out
// ends, even when the host that started it is gone. The answer is dropped.
QCoro::Task<void> runSignOut(std::function<QCoro::Task<bool>()> signOut)
{
    co_await signOut();
}

} // namespace

AdminWorkspaceView::AdminWorkspaceView(Inputs inputs, QQuickItem* parent) : QQuickItem(parent), inputs_(std::move(inputs))
{
    setObjectName(QStringLiteral("varnel.admin"));
}

AdminWorkspaceView::~AdminWorkspaceView()
{
    // The view reads the host; it goes first.
    delete hostView_.data();
    disconnect(controllerConnection_);
}

void AdminWorkspaceView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemParentHasChanged && change != ItemSceneChange)
        return;
    // A move in the item tree can put the view under another session scope, so the controller is
    // looked up anew and the old one's signal is dropped.
    customer_app::CustomerController* controller = customer_app::CustomerSessionScope::maybeOf(this);
    if (controller != controller_) {
        disconnect(controllerConnection_);
        controller_ = controller;
        if (controller)
            controllerConnection_ = connect(controller, &customer_app::CustomerController::changed, this, &AdminWorkspaceView::rebuild);
    }
    rebuild();
}

std::optional<QString> AdminWorkspaceView::userId() const
{
    // The controller's user wins; the service's own is the fallback when there is no controller or
    // it knows no user.
    if (controller_ && controller_->signedInUserId())
        return controller_->signedInUserId();
    return inputs_.build.service ? inputs_.build.service->authenticatedUserId() : std::nullopt;
}

void AdminWorkspaceView::rebuild()
{
    customer_app::CustomerServerService* service = inputs_.build.service;
    const std::optional<QString> user = userId();
    // A missing user or service gives the empty key. That is also key_'s first value, so a start
    // without a user returns below with nothing built.
    const QString key = user && service ? service->apiBase().toString() + u'|' + *user : QString();
    if (key == key_) {
        if (host_)
            host_->offlineMaybeChanged();
        return;
    }
    delete hostView_.data();
    host_.reset();
    key_ = key;
    if (key.isEmpty()) {
        setImplicitSize(0, 0);
        return;
    }

    QPointer<customer_app::CustomerController> controller = controller_;
    VarnelAppBuildInputs build = inputs_.build;
    build.accountController = controller;
    DesktopIdeWorkspaceHostInputs hostInputs;
    hostInputs.apiBase = service->apiBase();
    hostInputs.userId = *user;
    hostInputs.service = service;
    // Asked at each call, not fixed now: the controller may go and is checked, while service is a
    // bare pointer that must outlive the host.
    hostInputs.currentUserId = [controller, service]() -> std::optional<QString> {
        if (controller && controller->signedInUserId())
            return controller->signedInUserId();
        return service->authenticatedUserId();
    };
    hostInputs.canUseServer = [controller] { return controller ? controller->canUseServer() : true; };
    hostInputs.offline = [controller] { return controller && controller->snapshot() && controller->snapshot()->offline; };
    hostInputs.connectionMessage = [controller]() -> std::optional<QString> {
        return controller ? controller->connectionMessage() : std::nullopt;
    };
    hostInputs.signOut = [signOut = build.signOut] {
        if (signOut)
            detach(runSignOut(signOut), QStringLiteral("signing out"));
    };
    hostInputs.claimLaunchFolder = inputs_.claimLaunchRoot;
    hostInputs.claimMissingLaunchPath = inputs_.claimMissingLaunchPath;
    hostInputs.appBuilder = inputs_.appBuilder ? inputs_.appBuilder(build) : VarnelAppBuilder();
    hostInputs.preferences = build.preferences;
    hostInputs.supportFolder = inputs_.supportFolder;
    host_ = std::make_unique<DesktopIdeWorkspaceHost>(std::move(hostInputs));

    QQmlComponent component(build.engine);
    component.setData(hostViewQml, QUrl(QStringLiteral("qrc:/varnel/entry/AdminWorkspaceView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(host_.get())}},
                                                          qmlContext(this) ? qmlContext(this) : build.engine->rootContext());
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qWarning("The IDE-workspace host's view did not load: %s", qPrintable(component.errorString()));
        delete made;
        return;
    }
    // Keeps the QML garbage collector off the view, which is deleted by rebuild or the destructor.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParentItem(this);
    view->setParent(this);
    view->setSize(size());
    // The view is the connection's context object, so both size connections end with it when the
    // host is swapped.
    connect(this, &QQuickItem::widthChanged, view, [this, view] { view->setWidth(width()); });
    connect(this, &QQuickItem::heightChanged, view, [this, view] { view->setHeight(height()); });
    hostView_ = view;
}

} // namespace varnel::app
