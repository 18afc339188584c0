#pragma once
// The credential vault over one OS store. Every operation first checks that the store can be used,
// and every store is read back, so a value the store silently changed is reported, not trusted.
// Nothing is cached; operations on one key are not serialised (a store racing a clear of the same
// key may fail its read-back).

#include "toolchain/credential/credential_store_backend.h"
#include "toolchain/credential/credential_vault.h"

#include <memory>

namespace varnel::toolchain {

class OsCredentialVault final : public CredentialVault {
public:
    explicit OsCredentialVault(std::shared_ptr<CredentialStoreBackend> backend) : backend_(std::move(backend)) {}

    const std::shared_ptr<CredentialStoreBackend>& backend() const { return backend_; }

    // An empty secret is refused (it could not be told from a cleared item) before the store is
    // touched; the refusal shows "<redacted>" in place of any value.
    QCoro::Task<void> store(CredentialKey key, QString secret) override;
    QCoro::Task<std::optional<QString>> lookup(CredentialKey key) override;
    QCoro::Task<void> clear(CredentialKey key) override;

private:
    QCoro::Task<void> ensureAvailable();

    std::shared_ptr<CredentialStoreBackend> backend_;
};

} // namespace varnel::toolchain
