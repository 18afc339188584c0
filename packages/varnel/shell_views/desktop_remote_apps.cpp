/*
 * Hosts a remote workspace item that fills this view, over a solid background rectangle painted
 * through the scene graph. setInputs drives it: it keeps or replaces the controller, creates the
 * workspace once, and hands it the controller together with a preview builder wrapped in a guard.
 * After that geometryChange keeps the workspace as large as the view, and the destructor disposes
 * the last controller.
 */
#include "varnel/shell_views/desktop_remote_apps.h"

#include "customer_app/preview/customer_preview_allowed.h"
#include "customer_app/remote/customer_remote_controller.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/views/customer_palette.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGRectangleNode>

namespace varnel::app {

using customer_app::CustomerRemoteController;
using customer_app::CustomerRemoteWorkspace;

namespace {

// The remote apps' preview addresses come from the service: only what it may serve loads. The
// placeholder is made in the engine of the view it goes into.
customer_app::CustomerPreviewBuilder guardedPreviews(customer_app::CustomerPreviewBuilder builder,
                                                     customer_app::CustomerServerService* service, QQuickItem* view)
{
    // The engine is looked up when the guard asks for it, which can be after the view is gone; the
    // QPointer then gives a null engine instead of a dangling read. Without a service there is no
    // web origin to pass.
    QPointer<QQuickItem> self(view);
    return customer_app::guardCustomerPreviews(std::move(builder), service ? service->webOrigin() : std::nullopt,
                                               [self]() -> QQmlEngine* { return self ? qmlEngine(self.data()) : nullptr; });
}

} // namespace

DesktopRemoteApps::DesktopRemoteApps(QQuickItem* parent) : QQuickItem(parent)
{
    setObjectName(QStringLiteral("desktop.remote_apps"));
    // Without this flag the scene graph does not call updatePaintNode, and the background would
    // stay unpainted.
    setFlag(ItemHasContents);
}

DesktopRemoteApps::~DesktopRemoteApps()
{
    if (controller_)
        controller_->dispose();
}

QColor DesktopRemoteApps::background()
{
    return customer_app::CustomerPalette::windowBackground();
}

void DesktopRemoteApps::setInputs(DesktopRemoteAppsInputs inputs)
{
    // The same live service keeps its controller, and so its state, across repeated calls.
    if (!controller_ || controller_->isDisposed() || controller_->service() != inputs.service) {
        CustomerRemoteController* replaced = controller_;
        controller_ = new CustomerRemoteController(inputs.service, this);
        // Disposed at once but deleted from the event loop, because the workspace still has it as
        // input until the setInputs call below.
        if (replaced) {
            replaced->dispose();
            replaced->deleteLater();
        }
    }
    if (!workspace_) {
        workspace_ = new CustomerRemoteWorkspace(this);
        // geometryChange may have run before the workspace existed, so it takes the current size
        // here.
        workspace_->setSize(size());
    }
    workspace_->setInputs({.controller = controller_,
                           .remoteAllowed = inputs.remoteAllowed,
                           .previewBuilder = guardedPreviews(std::move(inputs.previewBuilder), inputs.service, this),
                           .compact = false,
                           .newAppName = std::move(inputs.newAppName)});
}

QSGNode* DesktopRemoteApps::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGRectangleNode*>(old);
    // Null on the first paint; afterwards the scene graph passes back the node returned here.
    if (!node)
        node = window()->createRectangleNode();
    node->setRect(boundingRect());
    node->setColor(background());
    return node;
}

void DesktopRemoteApps::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (workspace_)
        workspace_->setSize(newGeometry.size());
    update();
}

} // namespace varnel::app
