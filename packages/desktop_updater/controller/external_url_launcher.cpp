/*
 * Checks the scheme of an address and then passes it to an external program through the process
 * launcher, waiting for its exit code.
 */
#include "desktop_updater/controller/external_url_launcher.h"

#include "desktop_updater/macos/macos_update.h"

#include <QUrl>

namespace varnel::desktop_updater {

QCoro::Task<void> defaultExternalUrlLauncher(core::ProcessLauncher& launcher, QString url, QString executable)
{
    // An address without a scheme yields an empty one and is refused too.
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        throw InvalidArgumentError(QStringLiteral("url"), url, QStringLiteral("Only http(s) URLs can be opened."));
    const core::ProcessLaunchRequest request{.executable = executable, .profile = core::SandboxProfile::humanTerminal, .arguments = {url}};
    core::ProcessRunResult result;
    result = co_await launcher.run(request);
    if (result.exitCode != 0)
        throw UpdateProcessError(executable, request.arguments, result.stdout + QLatin1Char('\n') + result.stderr);
}

// The launcher is captured by reference and must outlive the returned function; the executable
// name is copied.
ExternalUrlLauncher externalUrlLauncherOn(core::ProcessLauncher& launcher, QString executable)
{
    return [&launcher, executable](QString url) { return defaultExternalUrlLauncher(launcher, std::move(url), executable); };
}

} // namespace varnel::desktop_updater
