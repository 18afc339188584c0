#pragma once
// The dialog that creates a team workspace. The controller trims and checks the name; while the
// request runs nothing closes the dialog, a failure keeps it open with the typed name and the
// controller's error, and a created workspace closes it and is then switched to.

#include "base/lifetime.h"
#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerIdeCreateWorkspaceModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showCreateIdeWorkspace")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString submitText READ submitText NOTIFY changed)
    // The dialog's content, which the route is found from; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)

public:
    explicit CustomerIdeCreateWorkspaceModel(CustomerIdeWorkspaceController* controller, QObject* parent = nullptr);

    const QString& name() const { return name_; }
    void setName(const QString& name);
    bool submitting() const { return submitting_; }
    QString errorText() const;
    QString submitText() const { return submitting_ ? QStringLiteral("만드는 중…") : QStringLiteral("만들기"); }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    // The workspace made, once the dialog closed after creating it.
    const std::optional<CustomerIdeWorkspace>& created() const { return created_; }

    QCoro::Task<void> submit();
    Q_INVOKABLE void startSubmit();
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    void setSubmitting(bool submitting);
    void close();

    QPointer<CustomerIdeWorkspaceController> controller_;
    QString name_;
    bool submitting_ = false;
    std::optional<CustomerIdeWorkspace> created_;
    QPointer<QQuickItem> view_;
    bool closed_ = false;
    Lifetime lifetime_{QStringLiteral("the create-workspace dialog")};
};

// Shows the dialog over `context` as a modal that a tap outside does not close; when a workspace was
// created, switches to it before completing.
QCoro::Task<void> showCreateIdeWorkspace(QQuickItem* context, CustomerIdeWorkspaceController* controller);

} // namespace varnel::customer_app
