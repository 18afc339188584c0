/*
 * Turns one tool's launch settings into a command, argument lists and stored JSON. The argument
 * methods only map the agent and forward to core::AgentCliArguments, so the rules for posture,
 * model and planning live there. fromJson restores what toJson wrote, but the caller has to supply
 * the agent again.
 */
#include "settings_app/agent_launch_profile.h"

#include "base/failures.h"
#include "core/domain/agent_cli_arguments.h"

namespace varnel::settings_app {

QString AgentLaunchProfile::command() const
{
    // Trimmed on every call, since the field may hold text just as it was typed: "  " gives the
    // tool's name.
    const QString trimmed = executable.trimmed();
    return trimmed.isEmpty() ? enumName(agent) : trimmed;
}

QList<QString> AgentLaunchProfile::arguments(const core::LaunchPosture& posture) const
{
    return core::AgentCliArguments::headless(agentCliOf(agent), posture, model, planOnly);
}

QList<QString> AgentLaunchProfile::terminalArguments(const core::LaunchPosture& posture, const QString& prompt,
                                                     bool noDaemon) const
{
    return core::AgentCliArguments::terminal(agentCliOf(agent), posture, prompt, model, noDaemon, planOnly);
}

QString AgentLaunchProfile::terminalPreview() const
{
    // Goes through command(), so a blank executable is previewed under the tool's name.
    return core::AgentCliArguments::trustedTerminalPreview(agentCliOf(agent), command(), model, planOnly);
}

Json AgentLaunchProfile::toJson() const
{
    Json object = Json::object();
    object["executable"] = toStd(executable.trimmed());
    object["model"] = toStd(model.trimmed());
    object["enabled"] = enabled;
    object["planOnly"] = planOnly;
    return object;
}

AgentLaunchProfile AgentLaunchProfile::fromJson(CodingAgent agent, const Json& object)
{
    const QString where = QStringLiteral("AgentLaunchProfile");
    if (!object.is_object())
        throw FormatError::at(where, QStringLiteral("객체가 아니다: %1").arg(jsonTypeName(object)));
    AgentLaunchProfile profile;
    profile.agent = agent;
    profile.executable = jsonField<std::optional<QString>>(object, "executable", where).value_or(QString());
    profile.model = jsonField<std::optional<QString>>(object, "model", where).value_or(QString());
    // These fallbacks repeat the member defaults and must stay in step with them: an object
    // without "enabled" keeps its tool offered.
    profile.enabled = jsonField<std::optional<bool>>(object, "enabled", where).value_or(true);
    profile.planOnly = jsonField<std::optional<bool>>(object, "planOnly", where).value_or(false);
    return profile;
}

QString AgentLaunchProfile::toString() const
{
    // toString needs its namespace here, because the member of the same name hides the free
    // function. All values go in through one arg call, so a "%1" inside an executable is not taken
    // for a place marker.
    return QStringLiteral("AgentLaunchProfile(agent: %1, executable: %2, model: %3, enabled: %4, planOnly: %5)")
        .arg(varnel::settings_app::toString(agent), executable, model, enabled ? QStringLiteral("true") : QStringLiteral("false"),
             planOnly ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const AgentLaunchProfile& profile, size_t seed)
{
    // Covers the fields the defaulted comparison uses, so equal profiles hash alike. Surrounding
    // blanks count in both.
    return qHashMulti(seed, int(profile.agent), profile.executable, profile.model, profile.enabled, profile.planOnly);
}

// GoogleTest finds this by argument-dependent lookup and prints the text in failed assertions.
void PrintTo(const AgentLaunchProfile& profile, std::ostream* out) { *out << profile.toString().toStdString(); }

} // namespace varnel::settings_app
