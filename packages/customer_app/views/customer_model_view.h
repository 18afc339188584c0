#pragma once
// How the customer pages made over a C++ model are placed: the view made from its QML file with the
// model as its `model` property, in the context of the item it fills, kept that item's size.

#include <QObject>
#include <QQuickItem>
#include <QUrl>

class QQmlEngine;

namespace varnel::customer_app {

// Makes `child` a child item of `slot` that stays the slot's size.
void fillCustomerSlot(QQuickItem* slot, QQuickItem* child);

// The view of `source` over `model`, filling `parent` when given; the view owns the model. Null, with
// the model deleted and the reason printed, when the view does not load.
QQuickItem* makeCustomerModelView(QQmlEngine& engine, const QUrl& source, QObject* model, QQuickItem* parent);

} // namespace varnel::customer_app
