#pragma once
// The keychain item of the signed-in account session, or, as the pending-login store, of an e-mail
// sign-in that was started and not finished.

#include "varnel/desktop/desktop_keychain_item.h"

namespace varnel::app {

class DesktopCustomerSessionStore final : public DesktopKeychainItem {
public:
    static inline const QString sessionService = QStringLiteral("com.varnel-labs.varnel.customer-session");
    static inline const QString pendingLoginService = QStringLiteral("com.varnel-labs.varnel.customer-pending-login");

    DesktopCustomerSessionStore(std::shared_ptr<toolchain::CredentialVault> vault, const QUrl& api, bool pending = false)
        : DesktopKeychainItem(std::move(vault), api, pending ? pendingLoginService : sessionService)
    {
    }
};

} // namespace varnel::app
