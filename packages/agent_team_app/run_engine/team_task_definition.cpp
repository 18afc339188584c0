/*
 * Holds what a task asks for and derives from it the launch profile and the network policy the
 * task is given. The stored form leaves out switches that are off and a profile that was not
 * captured, and reading fills those gaps with the same values, so a spec survives the trip to
 * disk. A new field has to be added to writing, reading and hashing alike.
 */
#include "agent_team_app/run_engine/team_task_definition.h"

#include "agent_team_app/run_engine/team_json.h"
#include "core/domain/agent_host_catalog.h"

namespace varnel::agent_team_app {

using settings_app::AgentLaunchProfile;
using settings_app::CodingAgent;

AgentLaunchProfile TeamTaskSpec::effectiveProfile() const
{
    // The fallback names only the agent; the rest of the profile keeps its member defaults.
    return launchProfile.value_or(AgentLaunchProfile{.agent = provider});
}

core::AgentNetworkPolicy TeamTaskSpec::networkPolicy() const
{
    // The policy and the login host lookup must speak of the same tool, so both use this one
    // value.
    const core::AgentCli cli = settings_app::agentCliOf(provider);
    // The build switch passes through unchanged, while login needs both the switch and at least
    // one login host. With allowLoginNetwork on and an empty host list, loginAllowed is false.
    return core::AgentNetworkPolicy{
        .cli = cli,
        .buildHostsAllowed = allowBuildNetwork,
        .loginAllowed = allowLoginNetwork && !core::AgentHostCatalog::loginHosts(cli).isEmpty(),
    };
}

TeamTaskSpec TeamTaskSpec::withTitle(const QString& newTitle) const
{
    TeamTaskSpec copy = *this;
    copy.title = newTitle;
    return copy;
}

Json TeamTaskSpec::toJson() const
{
    Json object = Json::object();
    object["title"] = toStd(title);
    object["prompt"] = toStd(prompt);
    object["provider"] = toStd(enumName(provider));
    object["interactive"] = interactive;
    // Written only when true; fromJson reads a missing switch as false, so nothing is lost.
    if (allowBuildNetwork)
        object["allowBuildNetwork"] = true;
    if (allowLoginNetwork)
        object["allowLoginNetwork"] = true;
    if (launchProfile)
        object["launchProfile"] = launchProfile->toJson();
    return object;
}

TeamTaskSpec TeamTaskSpec::fromJson(const Json& object)
{
    const QString where = QStringLiteral("TeamTaskSpec");
    detail::requireJsonObject(object, where);
    TeamTaskSpec spec;
    spec.title = jsonField<QString>(object, "title", where);
    spec.prompt = jsonField<QString>(object, "prompt", where);
    // Must be read before the launch profile, whose parser is told which agent the settings belong
    // to.
    spec.provider = detail::jsonEnumField<CodingAgent>(object, "provider", where);
    spec.interactive = jsonField<std::optional<bool>>(object, "interactive", where).value_or(false);
    spec.allowBuildNetwork = jsonField<std::optional<bool>>(object, "allowBuildNetwork", where).value_or(false);
    spec.allowLoginNetwork = jsonField<std::optional<bool>>(object, "allowLoginNetwork", where).value_or(false);
    // Without a stored profile the field stays empty, and effectiveProfile then falls back to the
    // provider's defaults.
    if (const std::optional<Json> profile = jsonField<std::optional<Json>>(object, "launchProfile", where))
        spec.launchProfile = AgentLaunchProfile::fromJson(spec.provider, *profile);
    return spec;
}

QString TeamTaskSpec::toString() const
{
    // The prompt and the launch profile are not printed, so two specs with the same text can still
    // be unequal.
    return QStringLiteral("TeamTaskSpec(title: %1, provider: %2, interactive: %3, build: %4, login: %5)")
        .arg(title, settings_app::toString(provider), detail::boolText(interactive), detail::boolText(allowBuildNetwork),
             detail::boolText(allowLoginNetwork));
}

size_t qHash(const TeamTaskSpec& spec, size_t seed)
{
    // An absent profile counts as 0. A collision with a real profile would only cost speed, as
    // operator== still separates the two.
    const size_t profile = spec.launchProfile ? settings_app::qHash(*spec.launchProfile) : 0;
    return qHashMulti(seed, spec.title, spec.prompt, int(spec.provider), profile, spec.interactive, spec.allowBuildNetwork,
                      spec.allowLoginNetwork);
}

void PrintTo(const TeamTaskSpec& spec, std::ostream* out) { *out << spec.toString().toStdString(); }

} // namespace varnel::agent_team_app
