/*
 * Builds the list of shells from an environment and an existence test, then turns the stored
 * choice into a profile. load() reads the stored id, looks it up in options() and, for a shell
 * other than the system one, runs a probe for its PATH. A missing shell or a failed probe ends in
 * a profile with an error text and an empty environment.
 */
#include "settings_app/terminal/terminal_shell_profile.h"

#include "settings_app/terminal/terminal_path_probe.h"
#include "toolchain/launcher/toolchain_process_launcher.h"

#include <QFileInfo>
#include <ostream>

namespace varnel::settings_app {

namespace {
const QString kSystemSuffix = QStringLiteral(" (로그인 셸)");
} // namespace

TerminalShellCatalog::TerminalShellCatalog(core::DesktopPlatform platform, core::EnvironmentMap environment,
                                           std::function<bool(const QString& path)> isExecutable)
    : platform_(platform), environment_(std::move(environment)), isExecutable_(std::move(isExecutable))
{
}

TerminalShellCatalog TerminalShellCatalog::host()
{
    return TerminalShellCatalog(core::DesktopPlatform::linux, toolchain::ToolchainProcessLauncher::processEnvironment(),
                                [](const QString& path) { return QFileInfo::exists(path); });
}

QList<TerminalShellOption> TerminalShellCatalog::options() const
{
    // Calling an empty std::function throws, so a catalog made without a test treats every path as
    // missing.
    const std::function<bool(const QString&)> exists = [this](const QString& path) { return isExecutable_ && isExecutable_(path); };
    const toolchain::PosixLoginShell login = toolchain::LoginShell::resolve(environment_, exists);
    const QString name = QFileInfo(login.shell()).completeBaseName();
    // load() falls back to the first entry, so the login shell has to stay at the front. It is
    // marked available without a test of its own here.
    QList<TerminalShellOption> out{{TerminalSettingsStore::systemShellId, name + kSystemSuffix, login, true}};
    for (const char* shell : {"zsh", "bash", "fish"})
        out.append(option(QString::fromLatin1(shell)));
    return out;
}

TerminalShellOption TerminalShellCatalog::option(const QString& name) const
{
    QList<QString> directories = environment_.value(QStringLiteral("PATH")).value_or(QString()).split(QLatin1Char(':'));
    // Appended after the PATH entries, so a shell found through PATH wins over one in these
    // directories.
    directories += {QStringLiteral("/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/opt/homebrew/bin")};
    for (const QString& directory : std::as_const(directories)) {
        const QString trimmed = directory.trimmed();
        // An empty segment, as an unset PATH gives, would otherwise be tried as "/zsh".
        if (trimmed.isEmpty())
            continue;
        const QString path = trimmed.endsWith(QLatin1Char('/')) ? trimmed + name : trimmed + QLatin1Char('/') + name;
        if (isExecutable_ && isExecutable_(path))
            return {name, name, toolchain::PosixLoginShell(path), true};
    }
    // The path is only a placeholder; load() does not take the shell of an option that is not
    // available.
    return {name, name, toolchain::PosixLoginShell(QStringLiteral("/bin/") + name), false};
}

QCoro::Task<TerminalShellProfile> TerminalShellProfile::load(TerminalShellCatalog catalog, std::shared_ptr<core::ProcessLauncher> launcher,
                                                            TerminalSettingsStore store, varnel::TimerSource& timers)
{
    const QString stored = co_await store.shellId();
    const QList<TerminalShellOption> options = catalog.options();
    // Points into `options`, which must stay alive and unchanged until the shell has been copied
    // into the profile.
    const TerminalShellOption* match = nullptr;
    for (const TerminalShellOption& option : options)
        if (!match && option.id == stored)
            match = &option;
    // A shell that is not there cannot start a terminal: the login shell stands in for it.
    const bool usable = match && match->available;
    // `shellId` keeps the stored choice even when the login shell is used in its place.
    TerminalShellProfile profile{.shellId = stored, .shell = usable ? match->shell : options.first().shell};
    // The system choice needs no probe and leaves the environment empty.
    if (stored == TerminalSettingsStore::systemShellId)
        co_return profile;
    if (!usable) {
        profile.error = errorText;
        co_return profile;
    }
    const QString shell = profile.shell.shell();
    const std::optional<QString> path = co_await TerminalPathProbe::run(std::move(launcher), shell, timers);
    // Unlike a missing shell, a failed probe keeps the chosen shell in the profile and adds only
    // the error.
    if (!path) {
        profile.error = errorText;
        co_return profile;
    }
    profile.environment = core::EnvironmentMap{{QStringLiteral("PATH"), *path}, {QStringLiteral("SHELL"), shell}};
    co_return profile;
}

QString TerminalShellProfile::toString() const
{
    return QStringLiteral("TerminalShellProfile(shellId: %1, shell: %2, environment: %3, error: %4)")
        .arg(shellId, shell.toString(), environment.toString(), error.value_or(QStringLiteral("null")));
}

void PrintTo(const TerminalShellProfile& profile, std::ostream* out) { *out << profile.toString().toStdString(); }

} // namespace varnel::settings_app
