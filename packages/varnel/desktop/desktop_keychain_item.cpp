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

// Each operation holds the vault itself, so a keychain tool still running when the client and its
// stores go finds its vault there when it ends.
QCoro::Task<std::optional<QString>> DesktopKeychainItem::read()
{
    const std::shared_ptr<toolchain::CredentialVault> vault = vault_;
    const toolchain::CredentialKey key = key_;
    co_return co_await vault->lookup(key);
}

QCoro::Task<void> DesktopKeychainItem::write(QString text)
{
    const std::shared_ptr<toolchain::CredentialVault> vault = vault_;
    const toolchain::CredentialKey key = key_;
    co_await vault->store(key, std::move(text));
}

QCoro::Task<void> DesktopKeychainItem::clear()
{
    const std::shared_ptr<toolchain::CredentialVault> vault = vault_;
    const toolchain::CredentialKey key = key_;
    co_await vault->clear(key);
}

} // namespace varnel::app
