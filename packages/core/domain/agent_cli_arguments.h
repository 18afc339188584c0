#pragma once
// The exact argument lists given to each coding tool, per posture, for runs without a terminal
// (headless; the prompt goes to standard input) and runs in a pseudo-terminal. A restricted list never
// carries an approval-bypass argument; opencode is never run restricted (RestrictedLaunchRefused).
// The lists never hold the executable.

#include "core/domain/agent_cli.h"
#include "core/domain/launch_posture.h"

#include <QList>
#include <QString>

namespace varnel::core {

class AgentCliArguments {
public:
    // `model` is trimmed; empty means the tool's own default.
    static QList<QString> headless(AgentCli cli, const LaunchPosture& posture, const QString& model, bool planOnly);
    // `noDaemon`: the installed codex accepts "--no-daemon" (other tools ignore it).
    static QList<QString> terminal(AgentCli cli, const LaunchPosture& posture, const QString& prompt, const QString& model,
                                   bool noDaemon, bool planOnly);
    // The trusted terminal command for the settings page, with the prompt "[작업 지시]":
    // codex --dangerously-bypass-approvals-and-sandbox -- "[작업 지시]"
    static QString trustedTerminalPreview(AgentCli cli, const QString& executable, const QString& model, bool planOnly);
};

} // namespace varnel::core
