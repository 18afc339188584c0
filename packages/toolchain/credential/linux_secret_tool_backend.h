#pragma once
// The Linux Secret Service through `secret-tool` (found on the child's allow-listed PATH). Items carry
// the attributes "service" and "account" and are labelled with the key's qualified name. The tool
// reads the secret from its input as is; it gives the secret back without trailing line ends, so a
// secret that ends in a line break fails the vault's read-back.

#include "toolchain/credential/cli_credential_backend.h"

namespace varnel::toolchain {

class LinuxSecretToolBackend final : public CliCredentialBackend {
public:
    explicit LinuxSecretToolBackend(std::shared_ptr<core::ProcessLauncher> launcher, QString executable = QStringLiteral("secret-tool"));

    QString storeName() const override { return QStringLiteral("Linux Secret Service (secret-tool)"); }
    QCoro::Task<void> store(CredentialKey key, QString secret) override;
    // None when the tool fails without a word: that is how it reports a missing item.
    QCoro::Task<std::optional<QString>> lookup(CredentialKey key) override;
    // Clearing a missing item succeeds; the tool reports it like a missing lookup.
    QCoro::Task<void> clear(CredentialKey key) override;
};

} // namespace varnel::toolchain
