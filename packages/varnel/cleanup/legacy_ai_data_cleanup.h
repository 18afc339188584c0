#pragma once
// Removes what an earlier AI integration may have left on the machine: the providers' keychain items,
// their "varnel.ai." preferences and the folder of on-device models. The run marks itself done only
// after every step succeeded, so an interrupted or failed run is repeated at the next start; every
// step is harmless to repeat. It never fails and logs nothing.

#include "core/contract/preferences_store.h"
#include "toolchain/credential/credential_vault.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>

namespace varnel::app {

class LegacyAiDataCleanup {
public:
    static inline const QString doneFlag = QStringLiteral("varnel.cleanup.legacy_ai_data.v1");
    static inline const QString providerService = QStringLiteral("com.varnel-labs.varnel.agent-provider");
    static inline const QString modelFolderName = QStringLiteral("on_device_models");

    LegacyAiDataCleanup(std::shared_ptr<toolchain::CredentialVault> vault, QString applicationSupportPath,
                        std::shared_ptr<core::PreferencesStore> preferences);

    // The run holds what it needs itself, so the object may go while it runs.
    QCoro::Task<void> run() const;

    // The keychain accounts to clear, in the order first found: the built-in names, the endpoints of
    // the providers' base-address preferences, then the saved connections' endpoint ids and
    // endpoints. Saved connections that are not JSON end the reading with what was found before.
    static QStringList accountsOf(const core::PreferencesStore& preferences);
    // provider + ".endpoint." + the unpadded URL-safe Base64 of the address's UTF-8 bytes.
    static QString endpointAccountOf(const QString& provider, const QString& baseUrl);

private:
    std::shared_ptr<toolchain::CredentialVault> vault_;
    QString applicationSupportPath_;
    std::shared_ptr<core::PreferencesStore> preferences_;
};

// Over the desktop's keychain and application-support folder and the application's preferences.
std::unique_ptr<LegacyAiDataCleanup> createDesktopLegacyAiCleanup(std::shared_ptr<core::PreferencesStore> preferences);

} // namespace varnel::app
