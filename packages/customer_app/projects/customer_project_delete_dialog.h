#pragma once
// The dialog that deletes one app once its name is typed again. Four guards: "삭제" stays off until
// the trimmed text is the name exactly and nothing else runs; nothing closes the dialog while the
// request runs; a failure keeps it open with the reason and the typed name; and it closes by itself
// when its subject goes: another account (or none) signed in, or the app gone from the snapshot.

#include "base/lifetime.h"
#include "customer_app/model/customer_project.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

class CustomerController;

class CustomerProjectDeleteDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showCustomerProjectDeleteDialog")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY changed)
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    // The dialog's content, which its route is found from; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)

public:
    static inline const QString fallbackError = QStringLiteral("앱을 삭제하지 못했어요. 잠시 후 다시 시도해 주세요.");

    CustomerProjectDeleteDialogModel(CustomerController* controller, CustomerProject project, QObject* parent = nullptr);

    const QString& name() const { return project_.name; }
    QString title() const { return project_.name + QStringLiteral("을 삭제할까요?"); }
    const QString& confirmation() const { return confirmation_; }
    void setConfirmation(const QString& text);
    bool deleting() const { return deleting_; }
    const QString& errorText() const { return errorText_; }
    bool submitEnabled() const;
    QString submitLabel() const { return deleting_ ? QStringLiteral("삭제 중…") : QStringLiteral("삭제"); }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    bool closing() const { return closing_; }

    // Whether the account the dialog was opened for is still signed in and still holds the app.
    bool targetPresent() const;

    QCoro::Task<void> submit();
    Q_INVOKABLE void startSubmit();
    // "취소": closes unless a delete runs.
    Q_INVOKABLE void cancel();
    // Closes once, after the next frame, whether the route is on top or buried.
    void dismiss();

signals:
    void changed();

private:
    // The signed-in user id, else the e-mail address; none without an account.
    std::optional<QString> currentOwner() const;
    void controllerChanged();
    void setDeleting(bool deleting);

    QPointer<CustomerController> controller_;
    CustomerProject project_;
    std::optional<QString> owner_;
    QString confirmation_;
    bool deleting_ = false;
    bool closing_ = false;
    QString errorText_;
    QPointer<QQuickItem> view_;
    Lifetime lifetime_{QStringLiteral("the app delete dialog")};
};

// Shows the dialog over `context` and completes when it has closed.
QCoro::Task<void> showCustomerProjectDeleteDialog(QQuickItem* context, CustomerController* controller, CustomerProject project);

} // namespace varnel::customer_app
