/*
 * Puts an availability check in front of the backend's work and a read-back behind each store. A
 * failed check throws, so the operation itself never reaches the backend; failures the backend
 * raises pass through unchanged.
 */
#include "toolchain/credential/os_credential_vault.h"

#include "base/failures.h"
#include "toolchain/credential/credential_store_failure.h"
#include "toolchain/credential/credential_vault_unavailable.h"

namespace varnel::toolchain {

QCoro::Task<void> OsCredentialVault::ensureAvailable()
{
    // Asked anew for each operation, so a store that becomes usable later is picked up without a
    // new vault.
    const bool available = co_await backend_->isAvailable();
    if (!available)
        throw CredentialVaultUnavailable(backend_->storeName() + QStringLiteral(" 을(를) 쓸 수 없다"));
}

QCoro::Task<void> OsCredentialVault::store(CredentialKey key, QString secret)
{
    if (secret.isEmpty())
        throw varnel::InvalidArgumentError(QStringLiteral("secret"), QStringLiteral("<redacted>"),
                                         QStringLiteral("빈 값을 보관하지 않는다 — 「지우기」와 구분되지 않는다"));
    co_await ensureAvailable();
    co_await backend_->store(key, secret);
    const std::optional<QString> readBack = co_await backend_->lookup(key);
    // An item missing after the store is a mismatch too, since an empty optional never equals a
    // string. The message names the store and neither value.
    if (readBack != secret)
        throw CredentialStoreFailure(QStringLiteral("store"), backend_->storeName() + QStringLiteral(" 에서 다시 읽은 값이 저장한 값과 다르다"));
}

QCoro::Task<std::optional<QString>> OsCredentialVault::lookup(CredentialKey key)
{
    co_await ensureAvailable();
    co_return co_await backend_->lookup(key);
}

QCoro::Task<void> OsCredentialVault::clear(CredentialKey key)
{
    co_await ensureAvailable();
    co_await backend_->clear(key);
}

} // namespace varnel::toolchain
