#pragma once
// The account section as the settings page's view reads it: the signed-in account's values and the
// sign-out, one object per workbench whose values follow the latest section the app state handed on.

#include "varnel/renewed_shell/renewed_shell_values.h"

#include <QObject>
#include <QStringList>

namespace varnel::app {

class RenewedAccountSectionModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString roleTitle READ roleTitle NOTIFY changed)
    Q_PROPERTY(QString roleBadge READ roleBadge NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)

public:
    explicit RenewedAccountSectionModel(RenewedAccountSection section, QObject* parent = nullptr);

    // Takes the values and the sign-out of `section`; tells the view only when a value changed.
    void setSection(RenewedAccountSection section);

    QString displayName() const { return section_.displayName; }
    QString email() const { return section_.email; }
    QString statusLabel() const { return section_.serverLabel; }
    QString roleTitle() const { return section_.roleText; }
    QString roleBadge() const { return section_.roleDescription; }
    QStringList notes() const { return section_.features; }
    QString note() const { return section_.note; }

    Q_INVOKABLE void signOut();

signals:
    void changed();

private:
    RenewedAccountSection section_;
};

} // namespace varnel::app
