#pragma once
// The host of the remote-app area that the main window shows: one remote controller per
// hosted-service client, made at the first build and again whenever another client is passed; the
// controller it replaces is disposed then, and the last one when the view goes away. The area sits
// on the customer mode's near-black window background.

#include "customer_app/remote/customer_remote_controller.h"
#include "customer_app/remote/customer_remote_workspace.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace varnel::customer_app {
class CustomerServerService;
}

namespace varnel::app {

struct DesktopRemoteAppsInputs {
    customer_app::CustomerServerService* service = nullptr;
    bool remoteAllowed = false;
    customer_app::CustomerPreviewBuilder previewBuilder;
    // The new app the person asked for.
    std::optional<QString> newAppName;
};

class DesktopRemoteApps : public QQuickItem {
    Q_OBJECT

public:
    explicit DesktopRemoteApps(QQuickItem* parent = nullptr);
    ~DesktopRemoteApps() override;

    // A build with these inputs.
    void setInputs(DesktopRemoteAppsInputs inputs);
    customer_app::CustomerRemoteController* controller() const { return controller_; }
    // None before the first build.
    customer_app::CustomerRemoteWorkspace* workspace() const { return workspace_; }
    static QColor background();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QPointer<customer_app::CustomerRemoteController> controller_;
    QPointer<customer_app::CustomerRemoteWorkspace> workspace_;
};

} // namespace varnel::app
