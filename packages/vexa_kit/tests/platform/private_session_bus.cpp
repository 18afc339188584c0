/*
 * Writes a bus configuration into a temporary directory, runs dbus-daemon on it and keeps the
 * address the daemon prints for later clients. The constructor's steps depend on each other, so a
 * failed one returns early and leaves the address empty. Connection names are recorded as they are
 * handed out, which lets the destructor close them before it stops the daemon.
 */
#include "private_session_bus.h"

#include <QFile>
#include <QUuid>

namespace varnel::vexa_kit::testing {

PrivateSessionBus::PrivateSessionBus()
{
    if (!dir_.isValid())
        return;
    QFile config(dir_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                     .arg(dir_.path())
                     .toUtf8());
    // Flushes the buffered text to disk before the daemon reads it.
    config.close();

    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    // Without forking, the daemon stays the process that QProcess can terminate.
    daemon_.setArguments({QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                          QStringLiteral("--print-address")});
    daemon_.setProcessChannelMode(QProcess::SeparateChannels);
    daemon_.start();
    if (!daemon_.waitForStarted(5000))
        return;
    while (!daemon_.canReadLine() && daemon_.state() == QProcess::Running)
        daemon_.waitForReadyRead(5000);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString& name : connections_)
        QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
}

QDBusConnection PrivateSessionBus::connect()
{
    // Qt returns the existing connection for a name already in use, so each call needs a fresh
    // one.
    const QString name = QStringLiteral("private-session-bus-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    connections_ << name;
    return QDBusConnection::connectToBus(address_, name);
}

} // namespace varnel::vexa_kit::testing
