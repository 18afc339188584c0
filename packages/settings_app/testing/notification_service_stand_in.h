#pragma once
// A desktop notification service for tests: a private session bus started with dbus-run-session, and
// an object on it that owns org.freedesktop.Notifications, keeps every notice it receives and can
// report a click on one.

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

namespace varnel::settings_app::testing {

class NotificationServiceStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received {
        QString app;
        uint replaces = 0;
        QString title;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
        // What Notify answered.
        uint number = 0;
    };

    NotificationServiceStandIn();
    ~NotificationServiceStandIn() override;

    const QString& address() const { return address_; }
    // Takes the service's name on the bus.
    bool serve();
    // A connection of its own for the code under test, named `name`.
    QDBusConnection client(const QString& name) const;
    // The desktop's "ActionInvoked" for a shown notice.
    void click(uint number, const QString& action = QStringLiteral("default"));

    QList<Received> received;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout);

signals:
    void ActionInvoked(uint id, const QString& action_key);

private:
    QProcess bus_;
    QString address_;
    mutable QStringList clients_;
    uint nextNumber_ = 0;
};

} // namespace varnel::settings_app::testing
