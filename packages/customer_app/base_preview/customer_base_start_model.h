#pragma once
// What the base start page shows of the customer controller (the number of apps, the error text,
// the hosted preview of the base app) and the one action it offers. The page keeps no state of its
// own: its owner hands it the controller, the start action (none while an action, a build or a
// start runs) and the preview builder.

#include "customer_app/remote/customer_remote_workspace.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;

namespace varnel::customer_app {

class CustomerController;

struct CustomerBaseStartInputs {
    CustomerController* controller = nullptr;
    // Empty: the start button is off.
    std::function<void()> start;
    CustomerPreviewBuilder previewBuilder;
};

// The start action the shell passes: a call of `startFromBase`, or none while the controller runs an
// action, a build or a start.
std::function<void()> customerBaseStartAction(CustomerController* controller);

class CustomerBaseStartModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasApps READ hasApps NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString subline READ subline NOTIFY changed)
    // Null without an error.
    Q_PROPERTY(QVariant errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    // False without a web origin or a builder: the phone shows the built-in sample.
    Q_PROPERTY(bool hostedPreview READ hostedPreview NOTIFY changed)

public:
    explicit CustomerBaseStartModel(QObject* parent = nullptr);

    void setInputs(CustomerBaseStartInputs inputs);
    const CustomerBaseStartInputs& inputs() const { return inputs_; }

    bool hasApps() const;
    QString heading() const;
    QString subline() const;
    QVariant errorText() const;
    bool canStart() const { return static_cast<bool>(inputs_.start); }
    bool hostedPreview() const;

    Q_INVOKABLE void start() const;
    // Builds the hosted preview of the base app (token 0) into `slot`, sized to it; nothing when the
    // phone shows the built-in sample. The slot owns what it gets.
    Q_INVOKABLE void buildPreview(QQuickItem* slot) const;

signals:
    void changed();

private:
    int appCount() const;

    CustomerBaseStartInputs inputs_;
    QPointer<CustomerController> controller_;
    QMetaObject::Connection controllerConnection_;
};

// The page over `inputs`, made with `engine` and filling `parent`; the page owns its model.
QQuickItem* makeCustomerBaseStart(QQmlEngine& engine, CustomerBaseStartInputs inputs, QQuickItem* parent);

} // namespace varnel::customer_app
