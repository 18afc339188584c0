#pragma once
// The remote-app area. Until its screens arrive it is an empty area that keeps what it is given: the
// controller, whether remote use is allowed, the preview web-view builder, the compact flag and the
// name of a new app the person asked for. Its three operations need no mounted area, so the
// customer shell's command search calls them too.

#include "customer_app/remote/customer_remote_command.h"
#include "customer_app/remote/customer_remote_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <optional>

namespace varnel::customer_app {

// The preview web view for an address and a reload token.
using CustomerPreviewBuilder = std::function<QQuickItem*(const QString& address, int reloadToken)>;

struct CustomerRemoteWorkspaceInputs {
    CustomerRemoteController* controller = nullptr;
    bool remoteAllowed = false;
    CustomerPreviewBuilder previewBuilder;
    bool compact = false;
    std::optional<QString> newAppName;
};

class CustomerRemoteWorkspace : public QQuickItem {
    Q_OBJECT

public:
    explicit CustomerRemoteWorkspace(QQuickItem* parent = nullptr);

    // Calls `then` (the caller shows the app view) and starts opening the app.
    static void open(CustomerRemoteController* controller, const QString& projectId, const std::function<void()>& then);
    // Starts the command; only `create` calls `then` afterwards. `context` is the item the
    // conversations and history dialogs open over.
    static void run(QQuickItem* context, CustomerRemoteController* controller, CustomerRemoteCommand command,
                    const std::function<void()>& then);
    // Back to the list: deselects the app and ends create mode, then calls `then`.
    static void leave(CustomerRemoteController* controller, const std::function<void()>& then);

    void setInputs(CustomerRemoteWorkspaceInputs inputs);
    CustomerRemoteController* controller() const { return controller_; }
    bool remoteAllowed() const { return inputs_.remoteAllowed; }
    bool compact() const { return inputs_.compact; }
    const CustomerPreviewBuilder& previewBuilder() const { return inputs_.previewBuilder; }
    const std::optional<QString>& newAppName() const { return inputs_.newAppName; }

signals:
    void inputsChanged();

private:
    CustomerRemoteWorkspaceInputs inputs_;
    QPointer<CustomerRemoteController> controller_;
};

} // namespace varnel::customer_app
