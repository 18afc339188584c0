/*
 * Picks the user's interactive shell from an environment, builds the arguments that run a command
 * in it, and recognises known shells by file name.
 */
#include "toolchain/launcher/login_shell.h"

#include "toolchain/launcher/posix_login_shell.h"

#include <ostream>

namespace varnel::toolchain {

PosixLoginShell LoginShell::resolve(const core::EnvironmentMap& environment, const std::function<bool(const QString&)>& isUsable)
{
    const QString shell = environment.value(QStringLiteral("SHELL")).value_or(QString()).trimmed();
    if (!shell.isEmpty() && isUsable(shell))
        return PosixLoginShell(shell);
    // Linux systems need not have zsh; bash is the common interactive shell and sh always exists.
    const QString bash = QStringLiteral("/bin/bash");
    // /bin/sh is returned without asking isUsable, so there is an answer even when nothing was
    // accepted.
    return PosixLoginShell(isUsable(bash) ? bash : QStringLiteral("/bin/sh"));
}

QList<QString> PosixLoginShell::commandArguments(const QString& command) const
{
    return {QStringLiteral("-i"), QStringLiteral("-c"), command};
}

QString PosixLoginShell::toString() const { return QStringLiteral("PosixLoginShell(%1)").arg(shell_); }

bool isPosixLoginShell(const QString& executable)
{
    static const QList<QString> shells{"sh", "bash", "zsh", "fish", "ksh", "dash"};
    // Only the part after the last slash counts: "/usr/bin/zsh" and "zsh" both match, "/opt/zsh-5"
    // does not.
    return shells.contains(executable.section(QLatin1Char('/'), -1));
}

void PrintTo(const PosixLoginShell& shell, std::ostream* out) { *out << shell.toString().toStdString(); }

} // namespace varnel::toolchain
