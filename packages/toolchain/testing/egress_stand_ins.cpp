/*
 * Resolves names from a table and turns each dial to one loopback port, whatever address was asked
 * for.
 */
#include "base/failures.h"
#include "toolchain/testing/loopback_dialer.h"
#include "toolchain/testing/table_resolver.h"

namespace varnel::toolchain::testing {

QCoro::Task<QList<QHostAddress>> TableResolver::resolve(QString host)
{
    if (!table.contains(host))
        throw varnel::StateError(QStringLiteral("no such name: ") + host);
    co_return table.value(host);
}

QCoro::Task<std::unique_ptr<QTcpSocket>> LoopbackDialer::dial(QHostAddress address, quint16 port)
{
    // Recorded before connecting, so a dial that fails is listed too.
    dialed.append({address, port});
    SystemProxyDialer system;
    co_return co_await system.dial(QHostAddress::LocalHost, upstreamPort);
}

} // namespace varnel::toolchain::testing
