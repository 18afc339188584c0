/*
 * Builds the list of admitted names for one kind of launch and filters an environment against it.
 * forPlatform joins groups of names according to its flags and the platform; the constructor
 * indexes them once as written and once in upper case, and allows consults those sets for each
 * entry that filter sees. A name that is not admitted is dropped without a report.
 */
#include "toolchain/launcher/environment_whitelist.h"

namespace varnel::toolchain {

using core::DesktopPlatform;

namespace {
const QList<QString>& alwaysNames()
{
    // The proxy names stand in both spellings because case counts outside Windows: there, listing
    // HTTP_PROXY alone would not admit http_proxy.
    static const QList<QString> names{
        "PATH",       "HOME",        "LANG",       "TZ",         "TMPDIR",     "TMP",        "TEMP",
        "GIT_TERMINAL_PROMPT",       "PUB_CACHE",  "GRADLE_USER_HOME",         "CP_HOME_DIR", "ANDROID_HOME",
        "FLUTTER_ROOT", "HTTP_PROXY", "HTTPS_PROXY", "NO_PROXY", "http_proxy", "https_proxy", "no_proxy",
        "SHELL"};
    return names;
}
const QList<QString>& terminalNames()
{
    static const QList<QString> names{"TERM", "COLORTERM", "CLICOLOR", "CLICOLOR_FORCE", "FORCE_COLOR"};
    return names;
}
const QList<QString>& toolchainRootNames()
{
    static const QList<QString> names{"DEVELOPER_DIR", "SDKROOT"};
    return names;
}
// Where a person's own tools keep their sign-in (the hosted-git client and the cloud client's
// profiles among them); agents, which must never read it, do not learn where it is.
const QList<QString>& personalConfigurationNames()
{
    static const QList<QString> names{"XDG_CONFIG_HOME", "GH_CONFIG_DIR", "AWS_CONFIG_FILE", "AWS_SHARED_CREDENTIALS_FILE"};
    return names;
}
const QList<QString>& desktopSessionNames()
{
    static const QList<QString> names{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"};
    return names;
}
} // namespace

EnvironmentWhitelist EnvironmentWhitelist::forPlatform(DesktopPlatform platform, bool terminal, bool withDesktopSession)
{
    // A copy, so the groups appended below do not reach the static list that later calls start
    // from.
    QList<QString> names = alwaysNames();
    if (terminal)
        names += terminalNames();
    names += toolchainRootNames();
    if (withDesktopSession)
        names += personalConfigurationNames();
    // With terminal and withDesktopSession both true, Linux gets all five groups and another
    // platform gets four, without this one.
    if (withDesktopSession && platform == DesktopPlatform::linux)
        names += desktopSessionNames();
    return EnvironmentWhitelist(platform, std::move(names));
}

EnvironmentWhitelist::EnvironmentWhitelist(DesktopPlatform platform, QList<QString> names)
    : platform_(platform), names_(std::move(names)), prefixes_{QStringLiteral("LC_")}
{
    // Reads the member, since the parameter has already been moved from. The upper-case set spares
    // allows from converting the whole list at each Windows comparison.
    for (const QString& name : names_) {
        nameSet_.insert(name);
        upperNames_.insert(name.toUpper());
    }
}

bool EnvironmentWhitelist::allows(const QString& name) const
{
    if (nameSet_.contains(name))
        return true;
    const bool windows = platform_ == DesktopPlatform::windows;
    // Path passes as PATH on Windows and is refused elsewhere.
    if (windows && upperNames_.contains(name.toUpper()))
        return true;
    // The prefix is in upper case, so a Windows name is raised before the test: lc_all passes
    // there as LC_ALL but fails on other platforms.
    const QString tested = windows ? name.toUpper() : name;
    for (const QString& prefix : prefixes_)
        if (tested.startsWith(prefix))
            return true;
    return false;
}

core::EnvironmentMap EnvironmentWhitelist::filter(const core::EnvironmentMap& environment) const
{
    core::EnvironmentMap kept;
    for (const auto& [name, value] : environment)
        if (allows(name))
            kept.set(name, value);
    return kept;
}

} // namespace varnel::toolchain
