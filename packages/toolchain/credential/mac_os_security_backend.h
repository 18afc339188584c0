#pragma once
// The macOS Keychain through `/usr/bin/security`. The secret is never an argument: it goes in one
// command line of the tool's interactive mode on its standard input, and it is stored as Base64 so
// that quotes, backslashes, line breaks and non-ASCII letters need no quoting and come back unchanged.
// Items this program did not write in that form are refused on lookup rather than guessed at.

#include "toolchain/credential/cli_credential_backend.h"

namespace varnel::toolchain {

class MacOsSecurityBackend final : public CliCredentialBackend {
public:
    // The interactive mode reads one line of at most this many bytes; longer commands are refused
    // rather than cut.
    static constexpr qsizetype kMaxCommandBytes = 4000;
    // The tool's exit status for a missing item.
    static constexpr int kItemNotFound = 44;

    explicit MacOsSecurityBackend(std::shared_ptr<core::ProcessLauncher> launcher,
                                  QString executable = QStringLiteral("/usr/bin/security"));

    QString storeName() const override { return QStringLiteral("macOS Keychain"); }
    QCoro::Task<void> store(CredentialKey key, QString secret) override;
    QCoro::Task<std::optional<QString>> lookup(CredentialKey key) override;
    QCoro::Task<void> clear(CredentialKey key) override;

    // "add-generic-password -a <account> -s <service> -U -w <Base64 of the secret>", each value
    // quoted. Raises InvalidArgumentError naming "account", "service" or "secret" for a control
    // character, the account checked first.
    static QString storeCommand(const CredentialKey& key, const QString& secret);
    // Standard Base64 with padding of the secret's UTF-8 bytes.
    static QString encodeForKeychain(const QString& secret);
};

} // namespace varnel::toolchain
