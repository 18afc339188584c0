#pragma once
// The keychain item of the product analytics installation id.

#include "varnel/desktop/desktop_keychain_item.h"

namespace varnel::app {

class DesktopAnalyticsInstallationStore final : public DesktopKeychainItem {
public:
    static inline const QString service = QStringLiteral("com.varnel-labs.varnel.analytics-installation");

    DesktopAnalyticsInstallationStore(std::shared_ptr<toolchain::CredentialVault> vault, const QUrl& api)
        : DesktopKeychainItem(std::move(vault), api, service)
    {
    }
};

} // namespace varnel::app
