#pragma once
// One keychain item of the hosted-service client: a fixed service name under the account of the API
// origin, so the items of two hosted-service addresses never mix while two paths of one address
// share them.

#include "customer_app/data/customer_keychain_store.h"
#include "toolchain/credential/credential_key.h"
#include "toolchain/credential/credential_vault.h"

#include <QUrl>
#include <memory>

namespace varnel::app {

// The origin of an API base address as text: scheme, host and a port other than the scheme's own
// ("https://api.example.com", "https://api.example.com:8443").
QString apiOriginOf(const QUrl& api);

class DesktopKeychainItem : public customer_app::CustomerKeychainStore {
public:
    const toolchain::CredentialKey& key() const { return key_; }

    // The vault's lookup, store and clear of the item, failures passed on.
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<void> write(QString text) override;
    QCoro::Task<void> clear() override;

protected:
    DesktopKeychainItem(std::shared_ptr<toolchain::CredentialVault> vault, const QUrl& api, const QString& service);

private:
    std::shared_ptr<toolchain::CredentialVault> vault_;
    toolchain::CredentialKey key_;
};

} // namespace varnel::app
