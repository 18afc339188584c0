#pragma once
// The Windows Credential Manager (generic credentials named by the key's qualified name). This
// program does not run on Windows, so the backend keeps only its contract: it reports itself
// unusable, and the vault over it fails every operation with CredentialVaultUnavailable.

#include "toolchain/credential/credential_store_backend.h"

namespace varnel::toolchain {

class WindowsCredentialBackend final : public CredentialStoreBackend {
public:
    QString storeName() const override { return QStringLiteral("Windows 자격증명 관리"); }
    QCoro::Task<bool> isAvailable() override;
    // Each raises CredentialVaultUnavailable.
    QCoro::Task<void> store(CredentialKey key, QString secret) override;
    QCoro::Task<std::optional<QString>> lookup(CredentialKey key) override;
    QCoro::Task<void> clear(CredentialKey key) override;
};

} // namespace varnel::toolchain
