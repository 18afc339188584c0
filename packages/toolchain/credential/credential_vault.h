#pragma once
// Where the system's secrets live: only the operating system's credential store. There is no file,
// workspace or environment fallback; when the store cannot be used, the operation fails with
// CredentialVaultUnavailable.

#include "toolchain/credential/credential_key.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::toolchain {

class CredentialVault {
public:
    virtual ~CredentialVault() = default;
    virtual QCoro::Task<void> store(CredentialKey key, QString secret) = 0;
    // None when there is no such item.
    virtual QCoro::Task<std::optional<QString>> lookup(CredentialKey key) = 0;
    // Clearing an absent item succeeds.
    virtual QCoro::Task<void> clear(CredentialKey key) = 0;
};

} // namespace varnel::toolchain
