#pragma once
// Whether something still accepts connections on a loopback port, for tests that close a proxy.

#include <QHostAddress>
#include <QTcpSocket>

namespace varnel::store_screenshots_app::support {

inline bool listening(int port)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(port));
    return client.waitForConnected(2000);
}

} // namespace varnel::store_screenshots_app::support
