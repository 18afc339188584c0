/*
 * Answers no when asked whether it is available and throws from each operation, so a caller that
 * skips the question still gets CredentialVaultUnavailable.
 */
#include "toolchain/credential/windows_credential_backend.h"

#include "toolchain/credential/credential_vault_unavailable.h"

namespace varnel::toolchain {

namespace {

CredentialVaultUnavailable unavailable(const WindowsCredentialBackend& backend)
{
    return CredentialVaultUnavailable(backend.storeName() + QStringLiteral(" 을(를) 쓸 수 없다"));
}

} // namespace

QCoro::Task<bool> WindowsCredentialBackend::isAvailable() { co_return false; }

QCoro::Task<void> WindowsCredentialBackend::store(CredentialKey, QString)
{
    throw unavailable(*this);
    // Never reached, yet it makes this function a coroutine: the exception is kept in the task and
    // surfaces at the await, not at the call.
    co_return;
}

QCoro::Task<std::optional<QString>> WindowsCredentialBackend::lookup(CredentialKey)
{
    throw unavailable(*this);
    co_return std::nullopt;
}

QCoro::Task<void> WindowsCredentialBackend::clear(CredentialKey)
{
    throw unavailable(*this);
    co_return;
}

} // namespace varnel::toolchain
