/*
 * Reuses one conversations controller across repeated `use` calls and decides when its list is
 * fetched. `use` either keeps the controller or tears it down and makes another, and `follow` then
 * attaches the build listener and queues a first refresh. The listener and the queued call each
 * carry the `setUp_` value they were made under and do nothing once it has moved on.
 */
#include "customer_app/conversations/customer_conversations_holder.h"

#include "base/async.h"
#include "customer_app/controller/customer_controller.h"


namespace varnel::customer_app {

CustomerConversationsHolder::CustomerConversationsHolder(QObject* parent) : QObject(parent) {}

CustomerConversationsHolder::~CustomerConversationsHolder() { tearDown(); }

CustomerConversationsController* CustomerConversationsHolder::use(CustomerController* controller, std::optional<QString> projectId)
{
    CustomerServerService* service = controller ? &controller->service() : nullptr;
    // False while no controller is held. Calling again without a project id then tears down
    // nothing and emits nothing, because `had` is false as well.
    const bool samePair = conversations_ && projectId && controller && conversations_->service() == service
                          && conversations_->projectId() == *projectId;
    if (!samePair) {
        const bool had = conversations_ != nullptr;
        tearDown();
        if (controller && projectId) {
            conversations_ = std::make_unique<CustomerConversationsController>(service, *projectId);
            connect(conversations_.get(), &CustomerConversationsController::changed, this, &CustomerConversationsHolder::changed);
            follow(controller);
        }
        if (had || conversations_)
            emit changed();
    } else if (account_ != controller) {
        follow(controller);
    }
    return conversations_.get();
}

void CustomerConversationsHolder::tearDown()
{
    ++setUp_;
    disconnect(listener_);
    account_.clear();
    if (conversations_) {
        conversations_->dispose();
        // Deletion waits for the event loop, so code further up the stack that still uses the
        // controller can finish. It is disposed first and announces nothing in between.
        conversations_.release()->deleteLater();
    }
}

void CustomerConversationsHolder::follow(CustomerController* controller)
{
    ++setUp_;
    disconnect(listener_);
    account_ = controller;
    // Seeded with the present state, so a build already running when the listener is attached
    // still counts when it ends.
    wasBuilding_ = controller->building();
    const quint64 setUp = setUp_;
    listener_ = connect(controller, &CustomerController::changed, this, [this, setUp] {
        if (setUp != setUp_ || !account_ || !conversations_)
            return;
        const bool building = account_->building();
        // Only the step from building to not building refreshes; other announcements of the
        // account just update `wasBuilding_`.
        const bool ended = wasBuilding_ && !building;
        wasBuilding_ = building;
        if (ended)
            detach(conversations_->refresh(), QStringLiteral("refreshing the conversations after a build"));
    });
    refreshSoon();
}

void CustomerConversationsHolder::refreshSoon()
{
    const quint64 setUp = setUp_;
    QMetaObject::invokeMethod(this, [this, setUp] {
        if (setUp != setUp_ || !account_ || !conversations_)
            return;
        // Read when the queued call runs, so it reflects the build at that moment.
        std::optional<QString> preferred;
        if (account_->isEditing(conversations_->projectId()))
            preferred = account_->buildConversationId();
        detach(conversations_->refresh(preferred), QStringLiteral("loading the conversations"));
    }, Qt::QueuedConnection);
}

CustomerConversationsController* useCustomerConversations(CustomerConversationsHolder& holder, CustomerController* controller,
                                                          std::optional<QString> projectId)
{
    return holder.use(controller, std::move(projectId));
}

} // namespace varnel::customer_app
