#pragma once
// A stand-in dialer for the egress proxy: every dial reaches a local upstream on 127.0.0.1, whatever
// public address was asked for, and is recorded.

#include "toolchain/proxy/proxy_dialer.h"

#include <QList>
#include <utility>

namespace varnel::toolchain::testing {

class LoopbackDialer final : public ProxyDialer {
public:
    explicit LoopbackDialer(quint16 upstreamPort = 0) : upstreamPort(upstreamPort) {}
    quint16 upstreamPort;
    QList<std::pair<QHostAddress, quint16>> dialed;
    QCoro::Task<std::unique_ptr<QTcpSocket>> dial(QHostAddress address, quint16 port) override;
};

} // namespace varnel::toolchain::testing
