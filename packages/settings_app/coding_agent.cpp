#include "settings_app/coding_agent.h"

namespace varnel::settings_app {

QString codingAgentLabel(CodingAgent agent)
{
    switch (agent) {
    case CodingAgent::codex:
        return QStringLiteral("Codex");
    case CodingAgent::claude:
        return QStringLiteral("Claude Code");
    case CodingAgent::opencode:
        return QStringLiteral("OpenCode");
    }
    return enumName(agent);
}

core::AgentCli agentCliOf(CodingAgent agent)
{
    // By name rather than by position, so that reordering either enumeration cannot remap a tool.
    const auto cli = parseEnum<core::AgentCli>(enumName(agent));
    Q_ASSERT(cli);
    return *cli;
}

} // namespace varnel::settings_app
