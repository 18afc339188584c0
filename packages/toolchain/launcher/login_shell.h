#pragma once
// The user's interactive shell, for terminals and for commands that must run the way the user's own
// shell would run them.

#include "core/contract/environment_map.h"

#include <QList>
#include <QString>
#include <functional>

namespace varnel::toolchain {

class PosixLoginShell;

class LoginShell {
public:
    virtual ~LoginShell() = default;
    // The arguments that make the shell run `command` as an interactive shell would.
    virtual QList<QString> commandArguments(const QString& command) const = 0;

    // The trimmed SHELL of `environment` when `isUsable` accepts it; else /bin/bash when usable, else
    // /bin/sh. Never fails.
    static PosixLoginShell resolve(const core::EnvironmentMap& environment,
                                   const std::function<bool(const QString&)>& isUsable);
};

} // namespace varnel::toolchain
