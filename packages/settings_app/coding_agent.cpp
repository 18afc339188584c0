/*
 * Looks up what belongs to each coding tool: its label, sign-in command, install guide and the
 * core's matching value. The text lookups switch without a default case, which lets a compiler
 * warn when a new tool is not handled; the return after each switch serves only a value outside
 * the listed cases.
 */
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

QString codingAgentLoginCommand(CodingAgent agent)
{
    switch (agent) {
    case CodingAgent::codex:
        return QStringLiteral("codex login");
    case CodingAgent::claude:
        return QStringLiteral("claude auth login");
    case CodingAgent::opencode:
        return QStringLiteral("opencode auth login");
    }
    return {};
}

QString codingAgentInstallGuideUrl(CodingAgent agent)
{
    switch (agent) {
    case CodingAgent::codex:
        // The build settings must expand to string literals, because `QStringLiteral` builds its
        // data at compile time.
        return QStringLiteral(VARNEL_CODEX_INSTALL_GUIDE);
    case CodingAgent::claude:
        return QStringLiteral(VARNEL_CLAUDE_INSTALL_GUIDE);
    case CodingAgent::opencode:
        return QStringLiteral(VARNEL_OPENCODE_INSTALL_GUIDE);
    }
    return {};
}

core::AgentCli agentCliOf(CodingAgent agent)
{
    // By name rather than by position, so that reordering either enumeration cannot remap a tool.
    const auto cli = parseEnum<core::AgentCli>(enumName(agent));
    // Each tool's name must also exist in `AgentCli`; the assertion is active in debug builds
    // only, and the next line dereferences the result.
    Q_ASSERT(cli);
    return *cli;
}

} // namespace varnel::settings_app
