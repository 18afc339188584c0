#include "toolchain/containment/unix_socket_relay.h"

#include "base/failures.h"
#include "toolchain/proxy/bounded_copy.h"

#include <QLocalSocket>
#include <QTcpSocket>

namespace varnel::toolchain {

namespace {

// Splices one relayed connection; both sockets are children of the local one and go with it. Neither
// side is read while the other holds too much unsent, nor the inside one until the outside connects.
void relay(QLocalSocket* inside, int port)
{
    auto* outside = new QTcpSocket(inside);
    inside->setReadBufferSize(readBufferBytes);
    outside->setReadBufferSize(readBufferBytes);
    const auto inward = [inside, outside] { copyBounded(*outside, *inside); };
    const auto outward = [inside, outside] {
        if (outside->state() == QAbstractSocket::ConnectedState)
            copyBounded(*inside, *outside);
    };
    QObject::connect(inside, &QLocalSocket::readyRead, outside, outward);
    QObject::connect(outside, &QTcpSocket::connected, inside, outward);
    QObject::connect(outside, &QTcpSocket::bytesWritten, inside, outward);
    QObject::connect(outside, &QTcpSocket::readyRead, inside, inward);
    QObject::connect(inside, &QLocalSocket::bytesWritten, outside, inward);
    // At an end, what is left unread is at most one read buffer.
    const auto outsideEnded = [inside, outside] {
        inside->write(outside->readAll());
        inside->disconnectFromServer();
    };
    QObject::connect(outside, &QTcpSocket::disconnected, inside, outsideEnded);
    QObject::connect(outside, &QTcpSocket::errorOccurred, inside, outsideEnded);
    QObject::connect(inside, &QLocalSocket::disconnected, inside, [inside, outside] {
        if (outside->state() == QAbstractSocket::ConnectedState)
            outside->write(inside->readAll());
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
