#pragma once
// How one coding tool is launched: which executable, which model, whether it is offered and whether
// its runs only analyse and plan. Empty executable and model mean the tool's own defaults.

#include "base/json.h"
#include "core/domain/launch_posture.h"
#include "settings_app/coding_agent.h"

#include <QList>
#include <QString>
#include <ostream>

namespace varnel::settings_app {

struct AgentLaunchProfile {
    CodingAgent agent = CodingAgent::codex;
    QString executable;
    QString model;
    bool enabled = true;
    bool planOnly = false;

    // The trimmed executable when it is not blank, else the tool's name.
    QString command() const;
    // Headless arguments (prompt on standard input); raises RestrictedLaunchRefused where the tool
    // cannot run restricted.
    QList<QString> arguments(const core::LaunchPosture& posture) const;
    QList<QString> terminalArguments(const core::LaunchPosture& posture, const QString& prompt, bool noDaemon) const;
    // The trusted interactive command line as shown to a person, with a stand-in for the prompt.
    QString terminalPreview() const;

    // {"executable","model","enabled","planOnly"} with executable and model trimmed; the tool itself is
    // not written.
    Json toJson() const;
    // Absent or null values read as the defaults; a present value of another type raises FormatError.
    static AgentLaunchProfile fromJson(CodingAgent agent, const Json& object);

    bool operator==(const AgentLaunchProfile&) const = default;
    // "AgentLaunchProfile(agent: CodingAgent.codex, executable: , model: , enabled: true, planOnly: false)"
    QString toString() const;
};

size_t qHash(const AgentLaunchProfile& profile, size_t seed = 0);
void PrintTo(const AgentLaunchProfile& profile, std::ostream* out);

} // namespace varnel::settings_app
