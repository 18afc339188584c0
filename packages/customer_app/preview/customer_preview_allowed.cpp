/*
 * Decides whether a preview address may load, and wraps a preview builder so that the decision is
 * made on each call. A refused address gets a placeholder item instead, or null when there is no
 * engine or the placeholder fails to load.
 */
#include "customer_app/preview/customer_preview_allowed.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace varnel::customer_app {

namespace {

int portOf(const QUrl& url)
{
    // Filling in the default port makes an https address without a port equal to one with port
    // 443.
    return url.port(url.scheme() == u"https" ? 443 : url.scheme() == u"http" ? 80 : -1);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

} // namespace

bool customerPreviewAllowed(const QString& address, const std::optional<QUrl>& webOrigin)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    // An http address gets here, so it needs a matching http origin: with the origin on port 8080,
    // the same host on port 80 is refused.
    return webOrigin && webOrigin->isValid() && !webOrigin->host().isEmpty() && sameOrigin(url, *webOrigin);
}

CustomerPreviewBuilder guardCustomerPreviews(CustomerPreviewBuilder builder, std::optional<QUrl> webOrigin,
                                             std::function<QQmlEngine*()> engine)
{
    if (!builder)
        return {};
    return [builder = std::move(builder), webOrigin = std::move(webOrigin), engine = std::move(engine)](
               const QString& address, int reloadToken) -> QQuickItem* {
        if (customerPreviewAllowed(address, webOrigin))
            return builder(address, reloadToken);
        QQmlEngine* made = engine ? engine() : nullptr;
        if (!made)
            return nullptr;
        QQmlComponent component(made, QUrl(QStringLiteral("qrc:/varnel/customer_app/CustomerPreviewPlaceholder.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) {
            qWarning("The preview's placeholder did not load: %s", qPrintable(component.errorString()));
            return nullptr;
        }
        // Keeps QML's garbage collector from deleting the item; its lifetime is left to the C++
        // side.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        return item;
    };
}

} // namespace varnel::customer_app
