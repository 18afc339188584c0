#pragma once
// Asks a yes-or-no question with one of the customer mode's dialog files over `context`.

#include <QCoroTask>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>

namespace varnel::customer_app {

// Shows "qrc:/varnel/customer_app/<file>" with `initial` under the route name `name`; true only when
// the dialog closed with true, so a dismissal or a missing engine answers false.
QCoro::Task<bool> askCustomerDialog(QQuickItem* context, QString file, QVariantMap initial, QString name);

} // namespace varnel::customer_app
