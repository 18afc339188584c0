#pragma once
// Hands the customer controller down the view tree, so everything below the sign-in gate, the
// development environment included, reaches the account state: `CustomerSessionScope.controller` in
// QML (null outside any scope), `CustomerSessionScope::maybeOf(item)` in C++. A QML reader counts as
// a dependent: it hears of another controller above it and of every change the controller notifies.

#include "customer_app/controller/customer_controller.h"
#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {


struct CustomerSessionValue {
    using Value = QPointer<CustomerController>;
};

class CustomerSessionReader;

class CustomerSessionScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Placed by the sign-in gate")
    QML_ATTACHED(varnel::customer_app::CustomerSessionReader)

public:
    explicit CustomerSessionScope(CustomerController* controller = nullptr, QQuickItem* parent = nullptr);

    CustomerController* controller() const { return published_.value(); }

    // The controller of the nearest scope above `item`, or null when there is none.
    static CustomerController* maybeOf(QQuickItem* item);
    static CustomerSessionReader* qmlAttachedProperties(QObject* object);

private:
    vexa_kit::ScopePublication<CustomerSessionValue> published_;
};

class CustomerSessionReader : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(varnel::customer_app::CustomerController* controller READ controller NOTIFY controllerChanged)

public:
    explicit CustomerSessionReader(QObject* attachee);

    CustomerController* controller() const;

signals:
    // Another controller, or the same one notified a change.
    void controllerChanged();

private:
    void follow();

    QPointer<vexa_kit::ScopeLink<CustomerSessionValue>> link_;
    QMetaObject::Connection notifications_;
};

} // namespace varnel::customer_app
