#include "toolchain/containment/unix_socket_relay.h"

#include "base/failures.h"

#include <QLocalSocket>
#include <QTcpSocket>

namespace varnel::toolchain {

namespace {

// Splices one relayed connection; both sockets are children of the local one and go with it.
void relay(QLocalSocket* inside, int port)
{
    auto* outside = new QTcpSocket(inside);
    QObject::connect(inside, &QLocalSocket::readyRead, outside, [inside, outside] {
        if (outside->state() == QAbstractSocket::ConnectedState)
            outside->write(inside->readAll());
    });
    QObject::connect(outside, &QTcpSocket::connected, inside, [inside, outside] { outside->write(inside->readAll()); });
    QObject::connect(outside, &QTcpSocket::readyRead, inside, [inside, outside] { inside->write(outside->readAll()); });
    QObject::connect(outside, &QTcpSocket::disconnected, inside, [inside] { inside->disconnectFromServer(); });
    QObject::connect(outside, &QTcpSocket::errorOccurred, inside, [inside] { inside->disconnectFromServer(); });
    QObject::connect(inside, &QLocalSocket::disconnected, inside, [inside, outside] {
        outside->disconnectFromHost();
        inside->deleteLater();
    });
    outside->connectToHost(QHostAddress::LocalHost, quint16(port));
}

} // namespace

UnixSocketRelay::UnixSocketRelay(const QString& socketPath, int port)
    : socketPath_(socketPath), server_(std::make_unique<QLocalServer>())
{
    QLocalServer::removeServer(socketPath_);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_))
        throw varnel::FileSystemError(QStringLiteral("egress relay cannot listen: ") + server_->errorString(), socketPath_);
    QLocalServer* server = server_.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, port] {
        while (QLocalSocket* inside = server->nextPendingConnection()) {
            inside->setParent(nullptr);
            relay(inside, port);
        }
    });
}

UnixSocketRelay::~UnixSocketRelay()
{
    server_->close();
    QLocalServer::removeServer(socketPath_);
}

} // namespace varnel::toolchain
