/*
 * Makes items through a C++ callback in place of a QML source.
 */
#include "varnel/entry/held_item_component.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::app {

HeldItemComponent::HeldItemComponent(QQmlEngine* engine, std::function<QQuickItem*()> make, QObject* parent)
    : QQmlComponent(engine, parent), make_(std::move(make))
{
}

QObject* HeldItemComponent::create(QQmlContext* context)
{
    QQuickItem* item = make_ ? make_() : nullptr;
    // Qt does not replace a context already set, so an item that comes with one keeps it.
    if (item && context)
        QQmlEngine::setContextForObject(item, context);
    return item;
}

} // namespace varnel::app
