#pragma once
// How the egress proxy resolves a host name; injected so tests never depend on real DNS.

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>

namespace varnel::toolchain {

class ProxyResolver {
public:
    virtual ~ProxyResolver() = default;
    // IPv4 and IPv6 addresses in the resolver's order; fails (throws) when the name does not resolve.
    virtual QCoro::Task<QList<QHostAddress>> resolve(QString host) = 0;
};

// The system's resolver.
class SystemProxyResolver final : public ProxyResolver {
public:
    QCoro::Task<QList<QHostAddress>> resolve(QString host) override;
};

} // namespace varnel::toolchain
