#pragma once
// One connection an agent-team proxy refused, as the agent team shows it: without the time, so that
// repeats of one refusal are equal and the list shows each once.

#include "settings_app/coding_agent.h"
#include "toolchain/proxy/blocked_host_event.h"

#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

struct TeamBlockedHost {
    QString host;
    toolchain::BlockedHostReason reason = toolchain::BlockedHostReason::notAllowed;
    int port = 0;
    // The key of the refusing proxy's policy ("claude+login", "blocked", …).
    QString policy;

    static TeamBlockedHost fromEvent(const toolchain::BlockedHostEvent& event);

    // The tool named by the policy key's first part; none for the "blocked" proxy.
    std::optional<settings_app::CodingAgent> provider() const;
    // What the refused host is for and which of the task's switches would open it; none when the
    // refusal is not a host outside the list of a tool's policy, or the host is not one we know.
    std::optional<QString> note() const;

    bool operator==(const TeamBlockedHost&) const = default;
    // "TeamBlockedHost(host:port · BlockedHostReason.notAllowed · policy)"
    QString toString() const;
};

size_t qHash(const TeamBlockedHost& blocked, size_t seed = 0);
void PrintTo(const TeamBlockedHost& blocked, std::ostream* out);

} // namespace varnel::agent_team_app
