/*
 * Builds the request that launches git in a root without a terminal.
 */
#include "workspace/git/git_command.h"

namespace varnel::workspace {

core::ProcessLaunchRequest gitCommand(const QString& root, const QList<QString>& arguments)
{
    core::ProcessLaunchRequest request;
    request.executable = QStringLiteral("git");
    request.profile = core::SandboxProfile::humanTerminal;
    // Git takes -c as a configuration override only before the subcommand, so it must precede the
    // caller's arguments.
    request.arguments = QList<QString>{QStringLiteral("-c"), QStringLiteral("core.fsmonitor=false")} + arguments;
    request.workingDirectory = root;
    request.terminal = false;
    return request;
}

} // namespace varnel::workspace
