#pragma once
// One shell the terminal settings offer. Kept apart from the catalog, whose header names the desktop
// platforms, one of which moc takes for a macro.

#include "toolchain/launcher/posix_login_shell.h"

#include <QString>

namespace varnel::settings_app {

struct TerminalShellOption {
    // "system", "zsh", "bash" or "fish".
    QString id;
    QString label;
    toolchain::PosixLoginShell shell;
    // The shell exists on this computer.
    bool available = false;

    bool operator==(const TerminalShellOption&) const = default;
};

} // namespace varnel::settings_app
