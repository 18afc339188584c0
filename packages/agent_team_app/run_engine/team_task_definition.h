#pragma once
// What one task of an agent-team run asks for: its name, the instruction, the coding tool with the
// launch settings captured when the run started, and how far the task's network may reach.

#include "base/json.h"
#include "core/domain/agent_network_policy.h"
#include "settings_app/agent_launch_profile.h"
#include "settings_app/coding_agent.h"

#include <QString>
#include <optional>
#include <ostream>

namespace varnel::agent_team_app {

struct TeamTaskSpec {
    QString title;
    QString prompt;
    settings_app::CodingAgent provider = settings_app::CodingAgent::codex;
    std::optional<settings_app::AgentLaunchProfile> launchProfile;
    // In a pseudo-terminal the person can type into; otherwise headless with the prompt on stdin.
    bool interactive = false;
    bool allowBuildNetwork = false;
    bool allowLoginNetwork = false;

    // The captured profile, or the provider's defaults.
    settings_app::AgentLaunchProfile effectiveProfile() const;
    // Login is allowed only when asked for and the tool has login-only hosts at all, so a stored
    // switch cannot make two otherwise equal policies differ.
    core::AgentNetworkPolicy networkPolicy() const;
    TeamTaskSpec withTitle(const QString& newTitle) const;

    // The switches are written only when on, the profile only when captured.
    Json toJson() const;
    // Strict: a wrong type or an unknown provider raises FormatError.
    static TeamTaskSpec fromJson(const Json& object);

    bool operator==(const TeamTaskSpec&) const = default;
    // "TeamTaskSpec(title: …, provider: CodingAgent.codex, interactive: false, build: false, login: false)"
    QString toString() const;
};

size_t qHash(const TeamTaskSpec& spec, size_t seed = 0);
void PrintTo(const TeamTaskSpec& spec, std::ostream* out);

} // namespace varnel::agent_team_app
