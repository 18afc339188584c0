#pragma once
// A POSIX shell by its absolute path. Callers that want a login shell put "-l" in front themselves.

#include "toolchain/launcher/login_shell.h"

namespace varnel::toolchain {

class PosixLoginShell final : public LoginShell {
public:
    explicit PosixLoginShell(QString shell) : shell_(std::move(shell)) {}
    const QString& shell() const { return shell_; }
    // ["-i", "-c", command]
    QList<QString> commandArguments(const QString& command) const override;

    bool operator==(const PosixLoginShell& other) const { return shell_ == other.shell_; }
    // "PosixLoginShell(/bin/bash)"
    QString toString() const;

private:
    QString shell_;
};

// True when the last "/"-separated segment of `executable` is sh, bash, zsh, fish, ksh or dash.
bool isPosixLoginShell(const QString& executable);

void PrintTo(const PosixLoginShell& shell, std::ostream* out);

} // namespace varnel::toolchain
