#pragma once
// Carries connections from a Unix socket to a TCP port on 127.0.0.1. A contained agent has no network
// of its own; the egress proxy reaches it through this socket, bound into its sandbox.

#include <QLocalServer>
#include <QString>
#include <memory>

namespace varnel::toolchain {

class UnixSocketRelay {
public:
    // Listens at `socketPath` (replacing a stale socket there) and relays to 127.0.0.1:`port`.
    UnixSocketRelay(const QString& socketPath, int port);
    ~UnixSocketRelay();

    const QString& socketPath() const { return socketPath_; }

private:
    QString socketPath_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace varnel::toolchain
