#pragma once
// The names of the variables that may reach a child. No child inherits the desktop session's
// environment: each one is built from the host environment as far as this list admits it.
//
// Linux: a person's own tools (terminals, git, the credential tool) need the desktop session to
// reach the display and the session bus; lists built `withDesktopSession` also admit DISPLAY,
// WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DBUS_SESSION_BUS_ADDRESS. Agent launches never get them.
// On every platform such lists also admit XDG_CONFIG_HOME, GH_CONFIG_DIR, AWS_CONFIG_FILE and
// AWS_SHARED_CREDENTIALS_FILE, so a person's tools find a configuration (and sign-in) kept somewhere
// other than the default folder.

#include "core/contract/desktop_platform.h"
#include "core/contract/environment_map.h"

#include <QList>
#include <QSet>
#include <QString>

namespace varnel::toolchain {

class EnvironmentWhitelist {
public:
    static EnvironmentWhitelist forPlatform(core::DesktopPlatform platform, bool terminal = false,
                                            bool withDesktopSession = false);

    const QList<QString>& names() const { return names_; }
    const QList<QString>& prefixes() const { return prefixes_; }
    core::DesktopPlatform platform() const { return platform_; }

    // Exact names pass; on Windows names compare without case. Then the "LC_" prefix.
    bool allows(const QString& name) const;
    // The allowed entries of `environment`, in its order.
    core::EnvironmentMap filter(const core::EnvironmentMap& environment) const;

private:
    EnvironmentWhitelist(core::DesktopPlatform platform, QList<QString> names);

    core::DesktopPlatform platform_;
    QList<QString> names_;
    QSet<QString> nameSet_;
    QSet<QString> upperNames_;
    QList<QString> prefixes_;
};

} // namespace varnel::toolchain
