/*
 * Publishes a customer controller to the view tree and reads it back below. C++ callers look up
 * the nearest publication from an item, while QML gets an attached reader. The reader holds a
 * scope link, and when that link reports a change it moves its own subscription to the controller
 * now in force.
 */
#include "customer_app/gate/customer_session_scope.h"

#include "customer_app/controller/customer_controller.h"

namespace varnel::customer_app {

CustomerSessionScope::CustomerSessionScope(CustomerController* controller, QQuickItem* parent)
    : QQuickItem(parent), published_(this, controller)
{
}

CustomerController* CustomerSessionScope::maybeOf(QQuickItem* item)
{
    auto* publication = vexa_kit::ScopePublication<CustomerSessionValue>::nearest(item);
    return publication ? publication->value().data() : nullptr;
}

CustomerSessionReader* CustomerSessionScope::qmlAttachedProperties(QObject* object)
{
    return new CustomerSessionReader(object);
}

CustomerSessionReader::CustomerSessionReader(QObject* attachee)
    : QObject(attachee), link_(vexa_kit::ScopeLink<CustomerSessionValue>::at(attachee))
{
    if (link_)
        connect(link_, &vexa_kit::ScopeLinkBase::changed, this, [this] {
            follow();
            emit controllerChanged();
        });
    follow();
}

CustomerController* CustomerSessionReader::controller() const { return link_ ? link_->value().data() : nullptr; }

void CustomerSessionReader::follow()
{
    // The old connection goes first, so a replaced controller can no longer notify this reader;
    // with a null controller none remains.
    disconnect(notifications_);
    if (CustomerController* current = controller())
        notifications_ = connect(current, &CustomerController::changed, this, &CustomerSessionReader::controllerChanged);
}

} // namespace varnel::customer_app
