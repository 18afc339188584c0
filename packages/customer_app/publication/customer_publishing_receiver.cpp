/*
 * Accepts each publishing notice that reaches it, so none travels further up. The C++ handler gets
 * the location first, then QML gets the same facts as signal arguments.
 */
#include "customer_app/publication/customer_publishing_receiver.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace varnel::customer_app {
namespace {

QJSValue backFunction(QJSEngine* engine, const std::function<void()>& back)
{
    // Calling an empty std::function throws, so a missing way back becomes undefined instead of a
    // function.
    if (!engine || !back)
        return QJSValue(QJSValue::UndefinedValue);
    const QJSValue wrap = engine->evaluate(QStringLiteral("(function (action) { return function () { action.run(); }; })"));
    // The object has no parent, so the engine collects it once the closure holding it is
    // unreachable.
    const QJSValue action = engine->newQObject(new detail::PublishingBack(back));
    return wrap.call({action});
}

} // namespace

CustomerPublishingReceiver::CustomerPublishingReceiver(QQuickItem* parent) : QQuickItem(parent) {}

bool CustomerPublishingReceiver::publishingMoved(const CustomerPublishingLocation& location)
{
    if (handler_)
        handler_(location);
    emit moved(location.projectId, enumName(location.page), location.label(), backFunction(qmlEngine(this), location.back));
    return true;
}

} // namespace varnel::customer_app
