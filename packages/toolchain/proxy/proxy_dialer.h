#pragma once
// How the egress proxy opens an upstream connection; injected so tests can reach a local upstream.

#include <QCoroTask>
#include <QHostAddress>
#include <QTcpSocket>
#include <memory>

namespace varnel::toolchain {

class ProxyDialer {
public:
    virtual ~ProxyDialer() = default;
    // A connected socket; fails (throws) when the connection cannot be made. No time limit of its own.
    virtual QCoro::Task<std::unique_ptr<QTcpSocket>> dial(QHostAddress address, quint16 port) = 0;
};

// A direct TCP connection to the given address and port.
class SystemProxyDialer final : public ProxyDialer {
public:
    QCoro::Task<std::unique_ptr<QTcpSocket>> dial(QHostAddress address, quint16 port) override;
};

} // namespace varnel::toolchain
