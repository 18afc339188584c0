#pragma once
// A throwaway D-Bus session bus: its own dbus-daemon child, configured without service directories so
// nothing real is ever activated on it, and connections that are closed before the daemon goes.

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace varnel::vexa_kit::testing {

class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon did not start.
    QString address() const { return address_; }
    // A new client connection of its own to this bus.
    QDBusConnection connect();

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList connections_;
};

} // namespace varnel::vexa_kit::testing
