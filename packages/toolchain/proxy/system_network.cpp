// The system resolver and dialer of the egress proxy.
#include "base/completer.h"
#include "base/failures.h"
#include "toolchain/proxy/proxy_dialer.h"
#include "toolchain/proxy/proxy_resolver.h"

#include <QHostInfo>

namespace varnel::toolchain {

// Gives at least one address or throws: a lookup that succeeds with an empty list counts as a
// failure too.
QCoro::Task<QList<QHostAddress>> SystemProxyResolver::resolve(QString host)
{
    varnel::Completer<QHostInfo> done;
    QHostInfo::lookupHost(host, [done](const QHostInfo& info) mutable { done.complete(info); });
    const QHostInfo info = co_await done.future();
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        throw varnel::StateError(QStringLiteral("cannot resolve ") + host + QStringLiteral(": ") + info.errorString());
    co_return info.addresses();
}

QCoro::Task<std::unique_ptr<QTcpSocket>> SystemProxyDialer::dial(QHostAddress address, quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    varnel::Completer<bool> done;
    // Both handlers are in place before connectToHost, so a failure reported during that call is
    // not missed.
    const auto onConnected = QObject::connect(socket.get(), &QTcpSocket::connected, [done]() mutable { done.complete(true); });
    const auto onError = QObject::connect(socket.get(), &QTcpSocket::errorOccurred, [done]() mutable { done.complete(false); });
    socket->connectToHost(address, port);
    const bool connected = co_await done.future();
    // The socket lives on with the caller, so the handlers go before a later error on it could
    // complete the finished wait again.
    QObject::disconnect(onConnected);
    QObject::disconnect(onError);
    // Throwing destroys the socket, so its error text is copied into the message first.
    if (!connected)
        throw varnel::StateError(QStringLiteral("cannot connect to ") + address.toString() + QStringLiteral(": ") +
                               socket->errorString());
    co_return std::move(socket);
}

} // namespace varnel::toolchain
