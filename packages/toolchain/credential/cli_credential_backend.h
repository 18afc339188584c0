#pragma once
// A credential store reached through its command-line tool. Each run is a person's own tool launch
// (profile humanTerminal, no extra variables, no working directory), so the tool gets the allow-listed
// environment, which on Linux includes the session bus it needs. A secret that goes to the tool
// travels on its standard input, never in an argument list that other processes could read from the
// process table.

#include "core/contract/process_launcher.h"
#include "toolchain/credential/credential_store_backend.h"

#include <QList>
#include <QString>
#include <memory>

namespace varnel::toolchain {

class CliCredentialBackend : public CredentialStoreBackend {
public:
    struct RunResult {
        int exitCode = 0;
        QString stderr;
        QString stdout;
    };

    // True when the tool runs at all, whatever its exit code.
    QCoro::Task<bool> isAvailable() override;

    // Runs the tool; output decoded as strict UTF-8.
    QCoro::Task<RunResult> runPlain(QList<QString> arguments);
    // Runs the tool with `secret` as its whole input; output decoded with malformed sequences
    // replaced.
    QCoro::Task<RunResult> runWithSecretOnStdin(QList<QString> arguments, QString secret);

    const QString& executable() const { return executable_; }

protected:
    CliCredentialBackend(std::shared_ptr<core::ProcessLauncher> launcher, QString executable, QString probeArgument);

    // Every trailing "\n" and "\r", in any mix, removed; nothing else.
    static QString withoutTrailingLineEnds(QString text);

private:
    core::ProcessLaunchRequest request(QList<QString> arguments) const;

    std::shared_ptr<core::ProcessLauncher> launcher_;
    QString executable_;
    QString probeArgument_;
};

} // namespace varnel::toolchain
