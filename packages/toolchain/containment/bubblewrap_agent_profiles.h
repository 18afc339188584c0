#pragma once
// The containment profiles of coding agents on Linux: bubblewrap arguments that give an agent the
// system read-only, its toolchain and install tree read-only, its working directory, extra
// directories, its git admin folders and its own state folders read-write, and nothing else of the
// home folder; no session sockets, a private /tmp, fresh /dev and /proc, and a network namespace
// whose only way out is the egress proxy (a forwarder inside listens on the proxy variables' port and
// reaches the proxy through a Unix socket bound into the sandbox).
//
// Launches with `terminal` set keep their controlling terminal, so the pseudo-terminal layer's group
// signals reach every contained process; others get a new session, so a contained process cannot push
// input into a terminal of the program's.

#include "core/contract/seatbelt_profile_source.h"
#include "toolchain/containment/unix_socket_relay.h"

#include <QString>
#include <map>
#include <memory>

namespace varnel::toolchain {

class BubblewrapAgentProfiles final : public core::SeatbeltProfileSource {
public:
    // Where the proxy's Unix socket appears inside the sandbox.
    static constexpr const char* egressSocketInside = "/run/varnel/egress.sock";

    // `forwarder`: the socat executable that runs inside the sandbox.
    explicit BubblewrapAgentProfiles(QString forwarder = QStringLiteral("/usr/bin/socat"));
    ~BubblewrapAgentProfiles() override;

    bool requiresContainment() const override { return true; }
    QCoro::Task<std::optional<core::SeatbeltProfile>> profileFor(core::ProcessLaunchRequest request,
                                                                 core::EnvironmentMap environment, QString profileFolderPath,
                                                                 std::optional<int> proxyPort) override;

private:
    QString relaySocketFor(const QString& folder, int port);

    QString forwarder_;
    // One relay per proxy port and profile folder, kept for the source's life.
    std::map<QString, std::unique_ptr<UnixSocketRelay>> relays_;
};

} // namespace varnel::toolchain
