#pragma once
// The coding tools a person can choose for agent work. A value's name is the tool's default command
// and the suffix of its preference key; it maps by name onto the core's AgentCli.

#include "base/enum_text.h"
#include "core/domain/agent_cli.h"

#include <QString>

namespace varnel::settings_app {

VARNEL_ENUM(CodingAgent, codex, claude, opencode)

// "Codex", "Claude Code", "OpenCode"
QString codingAgentLabel(CodingAgent agent);
// The command a person runs in a terminal to sign the tool in ("codex login").
QString codingAgentLoginCommand(CodingAgent agent);
// The tool maker's install guide; the addresses are build settings.
QString codingAgentInstallGuideUrl(CodingAgent agent);
core::AgentCli agentCliOf(CodingAgent agent);

inline size_t qHash(CodingAgent agent, size_t seed = 0) { return ::qHash(int(agent), seed); }

} // namespace varnel::settings_app
