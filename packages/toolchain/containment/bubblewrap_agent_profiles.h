#pragma once
// The containment profiles of coding agents on Linux: bubblewrap arguments that give an agent the
// system read-only, its toolchain and install tree read-only, its working directory, extra
// directories, its worktree's git state and its own state folders read-write, and nothing else of the
// home folder (never the person's XDG data, state or configuration folder whole, nor the program's
// own data or the keyring); no session sockets, a private /tmp of bounded size, fresh /dev and /proc,
// and a network namespace whose only way out is the egress proxy (a forwarder inside listens on the
// proxy variables' port and reaches the proxy through a Unix socket bound into the sandbox).
//
// The sandbox has its own user namespace with every capability dropped and no further user
// namespaces, so an agent holds no privilege even when the program runs as root; a shell inside checks
// that before anything else runs and refuses to go on otherwise. A working directory or extra
// directory that is the home folder or holds it is refused. A linked worktree's git folders are bound
// only from the program's own facts (AgentWorktrees): the agent writes objects, its own branch's ref
// and log and its worktree's admin state, while the pointer, configuration, hook, exclude and
// alternates files, every other ref and the packed refs stay read-only, as do the files under the
// writable state and cache folders that make later builds or the tool itself run commands.
//
// Launches with `terminal` set keep their controlling terminal, so the pseudo-terminal layer's group
// signals reach every contained process; others get a new session, so a contained process cannot push
// input into a terminal of the program's.

#include "core/contract/seatbelt_profile_source.h"
#include "toolchain/containment/agent_worktree.h"
#include "toolchain/containment/unix_socket_relay.h"

#include <QString>
#include <map>
#include <memory>

namespace varnel::toolchain {

class BubblewrapAgentProfiles final : public core::SeatbeltProfileSource {
public:
    // Where the proxy's Unix socket appears inside the sandbox.
    static constexpr const char* egressSocketInside = "/run/varnel/egress.sock";

    // `worktrees`: what the program knows of the linked worktrees it runs agents in; a linked worktree
    // it knows nothing of gets no git folders. `forwarder`: the socat executable inside the sandbox.
    explicit BubblewrapAgentProfiles(AgentWorktrees worktrees = {}, QString forwarder = QStringLiteral("/usr/bin/socat"));
    ~BubblewrapAgentProfiles() override;

    bool requiresContainment() const override { return true; }
    QCoro::Task<std::optional<core::SeatbeltProfile>> profileFor(core::ProcessLaunchRequest request,
                                                                 core::EnvironmentMap environment, QString profileFolderPath,
                                                                 std::optional<int> proxyPort) override;

private:
    QString relaySocketFor(const QString& folder, int port);

    AgentWorktrees worktrees_;
    QString forwarder_;
    // One relay per proxy port and profile folder, kept for the source's life.
    std::map<QString, std::unique_ptr<UnixSocketRelay>> relays_;
};

} // namespace varnel::toolchain
