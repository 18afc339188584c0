#include "settings_app/terminal/terminal_shell_profile.h"

namespace varnel::settings_app {

TerminalShellCatalog::TerminalShellCatalog(core::DesktopPlatform platform, core::EnvironmentMap environment,
                                           std::function<bool(const QString& path)> isExecutable)
    : platform_(platform), environment_(std::move(environment)), isExecutable_(std::move(isExecutable))
{
}

QList<QString> TerminalShellCatalog::available() const
{
    QList<QString> candidates;
    if (const auto shell = environment_.value(QStringLiteral("SHELL")); shell && !shell->trimmed().isEmpty())
        candidates.append(shell->trimmed());
    candidates.append({QStringLiteral("/bin/bash"), QStringLiteral("/bin/zsh"), QStringLiteral("/bin/sh")});
    QList<QString> usable;
    for (const QString& path : std::as_const(candidates))
        if (!usable.contains(path) && isExecutable_ && isExecutable_(path))
            usable.append(path);
    return usable;
}

QCoro::Task<TerminalShellProfile> TerminalShellProfile::load(TerminalShellCatalog catalog,
                                                            std::shared_ptr<core::ProcessLauncher> launcher)
{
    (void)launcher;
    const QList<QString> shells = catalog.available();
    if (shells.isEmpty())
        co_return TerminalShellProfile{.errorText = noShellText};
    co_return TerminalShellProfile{.shellId = shells.first(), .loginShell = shells.first()};
}

} // namespace varnel::settings_app
