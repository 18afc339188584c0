#pragma once
// The dialog that confirms signing out of this computer or deleting the account. Deleting needs the
// account's e-mail address typed again (surrounding spaces aside). While the request runs the
// dialog cannot be closed; a failure keeps it open with the controller's error text, success closes
// it.

#include "base/lifetime.h"
#include "customer_app/controller/customer_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerAccountDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showCustomerAccountDialog")
    Q_PROPERTY(bool deleting READ deleting CONSTANT)
    Q_PROPERTY(QString accountEmail READ accountEmail CONSTANT)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString actionText READ actionText NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)
    Q_PROPERTY(bool cancelEnabled READ cancelEnabled NOTIFY changed)
    // The dialog's content, which the route is found from; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)

public:
    CustomerAccountDialogModel(CustomerController* controller, bool deleting, QObject* parent = nullptr);

    bool deleting() const { return deleting_; }
    QString accountEmail() const;
    const QString& email() const { return email_; }
    void setEmail(const QString& email);
    bool submitting() const { return submitting_; }
    const QString& errorText() const { return errorText_; }
    QString title() const;
    QString actionText() const;
    bool actionEnabled() const;
    bool cancelEnabled() const { return !submitting_; }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view) { view_ = view; emit changed(); }

    QCoro::Task<void> submit();
    Q_INVOKABLE void startSubmit();
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void closed();

private:
    void setSubmitting(bool submitting);
    void close();

    QPointer<CustomerController> controller_;
    bool deleting_;
    QString email_;
    bool submitting_ = false;
    QString errorText_;
    QPointer<QQuickItem> view_;
    bool closed_ = false;
    Lifetime lifetime_{QStringLiteral("the account dialog")};
};

// Shows the dialog over `context` and completes when it closes.
QCoro::Task<void> showCustomerAccountDialog(QQuickItem* context, CustomerController* controller, bool deleting = false);

} // namespace varnel::customer_app
