#include "varnel/desktop/desktop_customer_service.h"

#include "base/failures.h"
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

// Keeps the dialogs for as long as the person chooses, even past the client.
QCoro::Task<std::optional<QString>> pickFileWith(std::shared_ptr<shell_app::FileDialogs> dialogs, QString label, QStringList extensions)
{
    shell_app::FileTypeGroup group{std::move(label), std::move(extensions)};
    std::optional<QString> chosen;
    chosen = co_await dialogs->openFileOfType(std::move(group));
    co_return chosen;
}

// None leaves the origin to the client; an empty address means no web origin. The origin decides
// which card page the client opens in the browser, so only a bare https or loopback http origin is
// taken.
std::optional<QUrl> configuredWebOrigin()
{
    const QByteArray setting = qgetenv("VARNEL_WEB_ORIGIN");
    if (setting.isEmpty())
        return std::nullopt;
    if (setting == "none")
        return QUrl();
    QUrl origin(QString::fromUtf8(setting), QUrl::StrictMode);
    const QString scheme = origin.scheme().toLower();
    const QString host = origin.host().toLower();
    const bool loopback = host == u"127.0.0.1" || host == u"localhost";
    const bool bare = origin.isValid() && !host.isEmpty() && origin.userInfo().isEmpty() && !origin.hasQuery() && !origin.hasFragment()
        && (origin.path().isEmpty() || origin.path() == u"/");
    if (!bare || !(scheme == u"https" || (scheme == u"http" && loopback)))
        throw InvalidArgumentError(QStringLiteral("VARNEL_WEB_ORIGIN"), QString::fromUtf8(setting),
                                   QStringLiteral("Web origin must be an https origin, or http on loopback"));
    origin.setPath(QStringLiteral("/"));
    return origin;
}

// A deployment's own text for the billing page; none keeps the client's default.
std::optional<QString> configuredText(const char* name)
{
    const QString setting = qEnvironmentVariable(name).trimmed();
    return setting.isEmpty() ? std::nullopt : std::optional<QString>(setting);
}

} // namespace

std::unique_ptr<customer_app::CustomerServerService> createDesktopCustomerService(
    customer_app::CustomerServerService::AiLimitCallback onUsageLimit, std::shared_ptr<shell_app::FileDialogs> dialogs)
{
    const QUrl api = customer_app::configuredCustomerApiBase();
    const std::optional<QUrl> webOrigin = configuredWebOrigin();
    const std::shared_ptr<toolchain::OsCredentialVault> vault = createDesktopCredentialVault();
    auto session = std::make_shared<DesktopCustomerSessionStore>(vault, api);
    auto pending = std::make_shared<DesktopCustomerSessionStore>(vault, api, true);
    auto analytics = std::make_shared<DesktopAnalyticsInstallationStore>(vault, api);
    customer_app::CustomerServerService::Environment environment;
    environment.exportSaver = [dialogs](QString text) { return saveAccountExportWith(dialogs, std::move(text)); };
    environment.webDomain = configuredText("VARNEL_WEB_DOMAIN");
    environment.supportEmail = configuredText("VARNEL_SUPPORT_EMAIL");
    environment.filePicker = [dialogs](QString label, QStringList extensions) {
        return pickFileWith(dialogs, std::move(label), std::move(extensions));
    };
    return std::make_unique<customer_app::CustomerServerService>(std::move(analytics), QUrl(appReturnUri), api,
                                                                 std::move(onUsageLimit), std::move(pending),
                                                                 std::move(session), webOrigin, std::move(environment));
}

} // namespace varnel::app
