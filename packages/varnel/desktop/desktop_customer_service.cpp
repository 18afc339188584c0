#include "varnel/desktop/desktop_customer_service.h"

#include "customer_app/data/customer_api_base.h"
#include "varnel/desktop/desktop_analytics_installation_store.h"
#include "varnel/desktop/desktop_credential_vault.h"
#include "varnel/desktop/desktop_customer_session_store.h"
#include "varnel/desktop/desktop_exports.h"

namespace varnel::app {

namespace {

// Keeps the dialogs for as long as the save runs, even past the client.
QCoro::Task<std::optional<QUrl>> saveAccountExportWith(std::shared_ptr<shell_app::FileDialogs> dialogs, QString text)
{
    co_return co_await saveExport(*dialogs, std::move(text));
}

} // namespace

std::unique_ptr<customer_app::CustomerServerService> createDesktopCustomerService(
    customer_app::CustomerServerService::AiLimitCallback onUsageLimit, std::shared_ptr<shell_app::FileDialogs> dialogs)
{
    const QUrl api = customer_app::configuredCustomerApiBase();
    const std::shared_ptr<toolchain::OsCredentialVault> vault = createDesktopCredentialVault();
    auto session = std::make_shared<DesktopCustomerSessionStore>(vault, api);
    auto pending = std::make_shared<DesktopCustomerSessionStore>(vault, api, true);
    auto analytics = std::make_shared<DesktopAnalyticsInstallationStore>(vault, api);
    customer_app::CustomerServerService::Environment environment;
    environment.exportSaver = [dialogs](QString text) { return saveAccountExportWith(dialogs, std::move(text)); };
    // The web origin is left to the client, which derives it from the API base.
    return std::make_unique<customer_app::CustomerServerService>(std::move(analytics), QUrl(appReturnUri), api,
                                                                 std::move(onUsageLimit), std::move(pending),
                                                                 std::move(session), std::nullopt, std::move(environment));
}

} // namespace varnel::app
