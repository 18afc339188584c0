/*
 * Builds a launcher that opens native pseudo-terminals and a request that runs a script in bash on
 * a terminal.
 */
#include "terminal/testing/real_pty_launcher.h"

#include "toolchain/pty/native_pty_spawner.h"

namespace varnel::terminal::testing {

std::shared_ptr<toolchain::ToolchainProcessLauncher> realPtyLauncher()
{
    toolchain::ToolchainProcessLauncher::Options options;
    options.ptySpawner = std::make_shared<toolchain::NativePtySpawner>();
    return std::make_shared<toolchain::ToolchainProcessLauncher>(std::move(options));
}

core::PtyLaunchRequest bashRequest(const QString& script)
{
    core::PtyLaunchRequest out;
    out.request.executable = QStringLiteral("/bin/bash");
    // Skipping the startup files keeps a machine's own bash settings out of the output. The script
    // is one argument of its own, so it needs no extra quoting.
    out.request.arguments = {QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-c"), script};
    out.request.terminal = true;
    out.request.environment.set(QStringLiteral("TERM"), QStringLiteral("xterm-256color"));
    return out;
}

} // namespace varnel::terminal::testing
