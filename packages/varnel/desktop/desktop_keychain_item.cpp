#include "varnel/desktop/desktop_keychain_item.h"

namespace varnel::app {

namespace {

int keychainDefaultPortOf(const QString& scheme)
{
    if (scheme == u"https")
        return 443;
    return scheme == u"http" ? 80 : -1;
}

} // namespace

QString apiOriginOf(const QUrl& api)
{
    QUrl origin;
    origin.setScheme(api.scheme());
    origin.setHost(api.host());
    // An explicit default port names the same origin as none.
    const int port = api.port();
    if (port != keychainDefaultPortOf(api.scheme()))
        origin.setPort(port);
    return origin.toString();
}

DesktopKeychainItem::DesktopKeychainItem(std::shared_ptr<toolchain::CredentialVault> vault, const QUrl& api, const QString& service)
    : vault_(std::move(vault)), key_(toolchain::CredentialKey::raw(apiOriginOf(api), service))
{
}

QCoro::Task<std::optional<QString>> DesktopKeychainItem::read()
{
    co_return co_await vault_->lookup(key_);
}

QCoro::Task<void> DesktopKeychainItem::write(QString text)
{
    co_await vault_->store(key_, std::move(text));
}

QCoro::Task<void> DesktopKeychainItem::clear()
{
    co_await vault_->clear(key_);
}

} // namespace varnel::app
