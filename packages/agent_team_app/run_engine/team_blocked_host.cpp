/*
 * Turns a proxy's refusal into the value the agent team shows and, where it can, into advice for
 * the user. The policy key drives the advice: its first "+" part names the tool, and parts such as
 * "login" and "build" tell which switches are already on.
 */
#include "agent_team_app/run_engine/team_blocked_host.h"

#include "core/domain/agent_host_catalog.h"
#include "core/domain/sandbox_defaults.h"

#include <QStringList>

namespace varnel::agent_team_app {

using settings_app::CodingAgent;

TeamBlockedHost TeamBlockedHost::fromEvent(const toolchain::BlockedHostEvent& event)
{
    return TeamBlockedHost{.host = event.host, .reason = event.reason, .port = event.port, .policy = event.label};
}

std::optional<CodingAgent> TeamBlockedHost::provider() const
{
    // A key without "+" splits into itself, so first() has a value: "claude+login" gives "claude",
    // while "blocked" names no tool.
    return parseEnum<CodingAgent>(policy.split(QLatin1Char('+')).first());
}

std::optional<QString> TeamBlockedHost::note() const
{
    const std::optional<CodingAgent> agent = provider();
    if (!agent || reason != toolchain::BlockedHostReason::notAllowed)
        return std::nullopt;
    const QStringList parts = policy.split(QLatin1Char('+'));
    const std::optional<core::AgentHost> entry = core::AgentHostCatalog::lookup(settings_app::agentCliOf(*agent), host);
    std::optional<core::DefaultHost> buildHost;
    for (const core::DefaultHost& candidate : core::SandboxDefaults::hosts()) {
        if (candidate.host == host) {
            buildHost = candidate;
            break;
        }
    }

    QString text;
    // The tool's own description wins over the build host's. A host the tool may always reach gets
    // a text only if it is also a build host.
    if (entry && entry->access != core::AgentHostAccess::always)
        text = entry->description;
    else if (buildHost)
        text = buildHost->description;
    else
        return std::nullopt;

    QStringList switches;
    // For a host that is both a build host and login-only, the key "claude" offers both switches,
    // and "claude+login" only the build one.
    if (buildHost && !parts.contains(QStringLiteral("build")))
        switches.append(QStringLiteral("빌드 네트워크 허용"));
    if (entry && entry->access == core::AgentHostAccess::loginOnly && !parts.contains(QStringLiteral("login")))
        switches.append(QStringLiteral("로그인 호스트 허용"));
    if (switches.isEmpty())
        return text;
    return text + QStringLiteral(" — ") + QStringLiteral("작업의 「") + switches.join(QStringLiteral("」 또는 「"))
        + QStringLiteral("」을 켜면 열려요.");
}

QString TeamBlockedHost::toString() const
{
    return QStringLiteral("TeamBlockedHost(%1:%2 · %3 · %4)").arg(host).arg(port).arg(toolchain::toString(reason), policy);
}

size_t qHash(const TeamBlockedHost& blocked, size_t seed)
{
    // Uses the same four fields as equality, so repeats of one refusal hash alike.
    return qHashMulti(seed, blocked.host, int(blocked.reason), blocked.port, blocked.policy);
}

void PrintTo(const TeamBlockedHost& blocked, std::ostream* out) { *out << blocked.toString().toStdString(); }

} // namespace varnel::agent_team_app
