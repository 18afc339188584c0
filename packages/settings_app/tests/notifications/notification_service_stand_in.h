/*
 * Lets a test watch real D-Bus notifications without touching the user's own session. The
 * constructor starts the bus and reads its address, serve() then connects to that address and
 * claims the name, and calls to Notify end up in received. serve() must have succeeded before a
 * client sends.
 */
#pragma once
// A desktop notification service for tests: a private session bus started with dbus-run-session, and
// an object on it that owns org.freedesktop.Notifications and keeps every notice it receives.

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QVariantMap>

namespace varnel::settings_app::testing {

class NotificationServiceStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Received {
        QString app;
        QString title;
        QString body;
    };

    NotificationServiceStandIn()
    {
        // The shell prints the bus address on its first line, then cat keeps it and the bus alive
        // until the destructor closes its input.
        bus_.start(QStringLiteral("dbus-run-session"),
                   {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                    QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; cat >/dev/null")});
        if (bus_.waitForReadyRead(20000))
            address_ = QString::fromUtf8(bus_.readLine()).trimmed();
    }
    ~NotificationServiceStandIn() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("varnel-notification-service"));
        bus_.closeWriteChannel();
        if (!bus_.waitForFinished(10000))
            bus_.kill();
        bus_.waitForFinished(5000);
    }

    const QString& address() const { return address_; }
    // Takes the service's name on the bus.
    bool serve()
    {
        QDBusConnection service = QDBusConnection::connectToBus(address_, QStringLiteral("varnel-notification-service"));
        // The object is registered before the name, so a client that finds the name also finds the
        // object.
        return service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots)
            && service.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    QList<Received> received;

public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body, const QStringList&,
                const QVariantMap&, int)
    {
        received.append({app, summary, body});
        // The running count serves as the id, so the first notice gets 1.
        return uint(received.size());
    }

private:
    QProcess bus_;
    QString address_;
};

} // namespace varnel::settings_app::testing
