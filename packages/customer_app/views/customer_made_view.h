#pragma once
// A view of the customer mode's QML module made from C++ for an item that owns it: created in
// `context` with its initial properties, owned and sized by `owner`. None when the file does not
// load (said in the log as `what`).

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

class QQmlContext;

namespace varnel::customer_app {

QQuickItem* makeCustomerView(QQmlContext* context, const QString& file, const QVariantMap& initial, QQuickItem* owner,
                             const char* what);

// `view` placed in `parent`, which owns it and whose size it takes now and whenever that changes.
void fillCustomerParent(QQuickItem* view, QQuickItem* parent);

} // namespace varnel::customer_app
