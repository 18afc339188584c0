#pragma once
// What an editor keeps for `useCustomerConversations`: one conversations controller per pair of the
// account controller's service and the project id, refreshed once right after it is made (on the
// next turn of the event loop, preferring the running build's conversation while that build edits
// this project) and once whenever a build of the account controller ends. A new service or project
// id disposes the controller; a new account controller only moves the listener.

#include "customer_app/conversations/customer_conversations_controller.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace varnel::customer_app {

class CustomerController;

class CustomerConversationsHolder : public QObject {
    Q_OBJECT
public:
    explicit CustomerConversationsHolder(QObject* parent = nullptr);
    ~CustomerConversationsHolder() override;

    // None without a project id.
    CustomerConversationsController* use(CustomerController* controller, std::optional<QString> projectId);
    CustomerConversationsController* current() const { return conversations_.get(); }

signals:
    // The controller it hands out changed, or announced a change.
    void changed();

private:
    void tearDown();
    void follow(CustomerController* controller);
    void refreshSoon();

    std::unique_ptr<CustomerConversationsController> conversations_;
    QPointer<CustomerController> account_;
    QMetaObject::Connection listener_;
    bool wasBuilding_ = false;
    // Raised by every tear-down and every move of the listener, so a refresh queued before it is skipped.
    quint64 setUp_ = 0;
};

// The controller for `projectId`, kept in `holder` across calls.
CustomerConversationsController* useCustomerConversations(CustomerConversationsHolder& holder, CustomerController* controller,
                                                          std::optional<QString> projectId);

} // namespace varnel::customer_app
