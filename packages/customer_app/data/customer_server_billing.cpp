// Credit and the company's AI usage. The card page is the one address from a reply that the client
// opens in the browser, so it must be the service's own page exactly: a reply must not be able to
// send the person to another site or hand the browser more than the one registration token.

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/shared/customer_url.h"

#include <QRegularExpression>

namespace varnel::customer_app {

namespace {

// Each method makes one call and checks or converts what comes back before the caller sees it.
// Credit status becomes a map of texts, and usage replies go through the fromJson readers of their
// types. Registering a card takes two steps: the service supplies a URL, and only after
// isCardRegistrationUrl accepts it does the browser open.
const QString billingEndpoint = QStringLiteral("customerBilling");
const QString usageEndpoint = QStringLiteral("customerAccount");

// Without a configured web origin each URL is refused, since there is nothing to compare it with.
bool isCardRegistrationUrl(const QUrl& url, const std::optional<QUrl>& webOrigin)
{
    static const QRegularExpression token(QStringLiteral("^token=[A-Za-z0-9_-]{43}$"));
    if (!webOrigin || !url.isValid() || url.isRelative())
        return false;
    // Scheme, host and effective port must all agree. An https URL without a port counts as 443,
    // so it equals an origin that spells out :443 but not one on :8443.
    const bool sameOrigin = url.scheme().toLower() == webOrigin->scheme().toLower()
        && url.host().toLower() == webOrigin->host().toLower()
        && url.port(url.scheme() == u"https" ? 443 : 80) == webOrigin->port(webOrigin->scheme() == u"https" ? 443 : 80);
    // Path and query are compared in their encoded form, so an escaped spelling of the path does
    // not match. The anchored pattern leaves no room for a second query parameter.
    return sameOrigin && url.path(QUrl::FullyEncoded) == u"/customer/credit-card" && url.userInfo().isEmpty()
        && !url.hasFragment() && url.hasQuery() && token.match(url.query(QUrl::FullyEncoded)).hasMatch();
}

} // namespace

QCoro::Task<QMap<QString, QString>> CustomerServerService::creditStatus()
{
    const QString method = QStringLiteral("creditStatus");
    Json reply;
    reply = co_await call(billingEndpoint, method, Json::object());
    if (!reply.is_object())
        throw CustomerTypeError(QStringLiteral("credit status is not an object"));
    QMap<QString, QString> status;
    for (const auto& [key, value] : reply.items()) {
        // One value that is not a string, null included, fails the whole status; no partly filled
        // map is returned.
        if (!value.is_string())
            throw CustomerTypeError(QStringLiteral("credit status.%1 is not a text").arg(fromStd(key)));
        status.insert(fromStd(key), fromStd(value.get<std::string>()));
    }
    co_return status;
}

QCoro::Task<void> CustomerServerService::configureAutoRecharge(bool enabled, QString offerId, QString policyVersion)
{
    const QString method = QStringLiteral("configureAutoRecharge");
    const Json request{{"enabled", enabled}, {"offerId", toStd(offerId)}, {"policyVersion", toStd(policyVersion)}};
    co_await call(billingEndpoint, method, request);
}

QCoro::Task<void> CustomerServerService::registerCreditCard()
{
    // webOrigin_ and urlOpener_ are read after the await, so the guard must be checked before
    // them.
    const LifetimeGuard guard = lifetime_.guard();
    const QString method = QStringLiteral("beginCreditCard");
    Json reply;
    reply = co_await call(billingEndpoint, method, Json::object());
    guard.check();
    const auto found = reply.is_object() ? reply.find("url") : reply.end();
    // A reply that is no object, lacks "url" or holds another type there gives an empty QUrl,
    // which the check below refuses as invalid.
    const QUrl url = found != reply.end() && found->is_string() ? QUrl(fromStd(found->get<std::string>()), QUrl::StrictMode) : QUrl();
    if (!isCardRegistrationUrl(url, webOrigin_))
        throw FormatError(QStringLiteral("Invalid card registration URL"));
    bool opened = false;
    opened = co_await openCustomerUrl(urlOpener_, url);
    // A browser that did not open is an error for the caller, because the registration cannot go
    // on without the page.
    if (!opened)
        throw StateError(QStringLiteral("CHECKOUT_OPEN_FAILED"));
}

QCoro::Task<void> CustomerServerService::removeCreditCard()
{
    const QString method = QStringLiteral("removeCreditCard");
    co_await call(billingEndpoint, method, Json::object());
}

QCoro::Task<std::optional<CustomerCompanyUsage>> CustomerServerService::companyUsage()
{
    const QString method = QStringLiteral("companyUsage");
    Json reply;
    reply = co_await call(usageEndpoint, method, Json::object());
    co_return CustomerCompanyUsage::fromJson(reply);
}

QCoro::Task<std::optional<CustomerCompanyUsageReport>> CustomerServerService::companyUsageReport()
{
    const QString method = QStringLiteral("usageReport");
    Json reply;
    reply = co_await call(usageEndpoint, method, Json::object());
    co_return CustomerCompanyUsageReport::fromJson(reply);
}

} // namespace varnel::customer_app
