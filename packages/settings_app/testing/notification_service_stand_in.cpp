/*
 * Runs a private D-Bus session and plays the notification service on it. The constructor starts
 * the bus and reads its address, serve() puts this object on it, and client() opens further
 * connections to the same address. Notify() records calls in `received`, and click() sends the
 * signal back.
 */
#include "settings_app/testing/notification_service_stand_in.h"

namespace varnel::settings_app::testing {

namespace {
const QString serviceConnection = QStringLiteral("varnel-notification-service");
}

NotificationServiceStandIn::NotificationServiceStandIn()
{
    // The shell prints the bus address, then `cat` holds the session open until its input closes.
    bus_.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                    QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; cat >/dev/null")});
    if (bus_.waitForReadyRead(20000))
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
}

NotificationServiceStandIn::~NotificationServiceStandIn()
{
    // Qt keeps named connections for the whole process, so they are dropped by name before the bus
    // stops.
    for (const QString& name : clients_)
        QDBusConnection::disconnectFromBus(name);
    QDBusConnection::disconnectFromBus(serviceConnection);
    // End of input lets `cat` finish, and the session with it; kill() is used only when that takes
    // over ten seconds.
    bus_.closeWriteChannel();
    if (!bus_.waitForFinished(10000))
        bus_.kill();
    bus_.waitForFinished(5000);
}

bool NotificationServiceStandIn::serve()
{
    QDBusConnection service = QDBusConnection::connectToBus(address_, serviceConnection);
    // The object is registered before the name, so a caller that sees the name finds the object
    // there.
    return service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && service.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

QDBusConnection NotificationServiceStandIn::client(const QString& name) const
{
    clients_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

void NotificationServiceStandIn::click(uint number, const QString& action)
{
    emit ActionInvoked(number, action);
}

uint NotificationServiceStandIn::Notify(const QString& app, uint replaces, const QString&, const QString& summary, const QString& body,
                                        const QStringList& actions, const QVariantMap& hints, int timeout)
{
    // With `replaces` 7 the answer is 7 and the counter stays put; with 0 the answers run 1, 2, 3.
    const uint number = replaces != 0 ? replaces : ++nextNumber_;
    received.append({app, replaces, summary, body, actions, hints, timeout, number});
    return number;
}

} // namespace varnel::settings_app::testing
