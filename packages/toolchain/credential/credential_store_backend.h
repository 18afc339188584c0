#pragma once
// One operating system's credential store, as the vault uses it. A backend keeps nothing in memory:
// every call goes to the store.

#include "toolchain/credential/credential_key.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::toolchain {

class CredentialStoreBackend {
public:
    virtual ~CredentialStoreBackend() = default;
    // The store's name in messages.
    virtual QString storeName() const = 0;
    // False when the store's tool or library cannot be used at all.
    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<void> store(CredentialKey key, QString secret) = 0;
    virtual QCoro::Task<std::optional<QString>> lookup(CredentialKey key) = 0;
    virtual QCoro::Task<void> clear(CredentialKey key) = 0;
};

} // namespace varnel::toolchain
