/*
 * Stores, reads and clears secrets by running the secret tool with a sub-command and the key's
 * attributes. Storing sends the secret through standard input, while the other two are plain runs.
 * The exit code and error output together decide between success, an absent item and a thrown
 * failure.
 */
#include "toolchain/credential/linux_secret_tool_backend.h"

#include "toolchain/credential/credential_store_failure.h"

namespace varnel::toolchain {

namespace {

QList<QString> attributesOf(const CredentialKey& key)
{
    // Name and value pairs, shared by all three operations so that they address the same item.
    return {QStringLiteral("service"), key.service(), QStringLiteral("account"), key.account()};
}

bool failedSilently(const CliCredentialBackend::RunResult& result)
{
    // A failing exit with blank error output is how the tool reports that nothing matched; a real
    // error prints something.
    return result.exitCode != 0 && result.stderr.trimmed().isEmpty();
}

} // namespace

LinuxSecretToolBackend::LinuxSecretToolBackend(std::shared_ptr<core::ProcessLauncher> launcher, QString executable)
    : CliCredentialBackend(std::move(launcher), std::move(executable), QStringLiteral("--version"))
{
}

QCoro::Task<void> LinuxSecretToolBackend::store(CredentialKey key, QString secret)
{
    QList<QString> arguments{QStringLiteral("store"), QStringLiteral("--label=") + key.qualifiedName()};
    arguments += attributesOf(key);
    const RunResult result = co_await runWithSecretOnStdin(std::move(arguments), std::move(secret));
    // Storing has no "absent" case, so every non-zero exit is a failure. The message carries the
    // code alone.
    if (result.exitCode != 0)
        throw CredentialStoreFailure(QStringLiteral("store"), storeName() + QStringLiteral(" store exit ") + QString::number(result.exitCode));
}

QCoro::Task<std::optional<QString>> LinuxSecretToolBackend::lookup(CredentialKey key)
{
    QList<QString> arguments = QList<QString>{QStringLiteral("lookup")} + attributesOf(key);
    const RunResult result = co_await runPlain(std::move(arguments));
    // The line ends are removed so that a newline printed after the secret does not become part of
    // it.
    if (result.exitCode == 0)
        co_return withoutTrailingLineEnds(result.stdout);
    if (failedSilently(result))
        co_return std::nullopt;
    throw CredentialStoreFailure(QStringLiteral("lookup"), storeName() + QStringLiteral(" lookup exit ") + QString::number(result.exitCode));
}

QCoro::Task<void> LinuxSecretToolBackend::clear(CredentialKey key)
{
    QList<QString> arguments = QList<QString>{QStringLiteral("clear")} + attributesOf(key);
    const RunResult result = co_await runPlain(std::move(arguments));
    // A silent failure means there was nothing to clear, which counts as success.
    if (result.exitCode != 0 && !failedSilently(result))
        throw CredentialStoreFailure(QStringLiteral("clear"), storeName() + QStringLiteral(" clear exit ") + QString::number(result.exitCode));
}

} // namespace varnel::toolchain
