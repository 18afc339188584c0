#pragma once
// Lets a customer dialog's QML close the route it was shown in with a result, which the code that
// showed it then acts on; the dialog's own view decides nothing.

#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerDialogRoute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Closes the dialog route that holds `content`, answering `result`; nothing outside a route.
    Q_INVOKABLE static void close(QQuickItem* content, const QVariant& result = {});
};

} // namespace varnel::customer_app
