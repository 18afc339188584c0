// The stand-in's credit state, company usage, account settings, data export and preview links.
// Credit values are texts, as the service sends them.

#include "base/iso_time.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/data/customer_server_service.h"
#include "fake_service/fake_customer_service.h"
#include "fake_service/fake_fields.h"

#include <QCryptographicHash>

namespace varnel::fake_service {

namespace {

// An account without a card, a published offer or anything to recharge.
Json fakeNoCredit()
{
    // Flags are the texts "true" and "false", so code that reads them compares strings. The empty
    // id and policyVersion mean that billingCall() accepts just empty values for both until the
    // record holds an offer.
    return Json{{"balance", "0"},          {"hasCard", "false"},        {"cardAvailable", "true"},  {"cardLabel", ""},
                {"autoEnabled", "false"},  {"id", ""},                  {"amount", "0"},            {"credits", "0"},
                {"threshold", "0"},        {"monthlyLimit", "0"},       {"monthlySpent", "0"},      {"billingBasis", "metered"},
                {"executionCredits", "0"}, {"executionAvailable", "false"}, {"policyVersion", ""}, {"rechargeAvailable", "false"},
                {"failureCode", ""}};
}

// Creates the record on first use and returns a reference into the account, so edits made through
// it land in the stored state without a copy back.
Json& fakeCreditOf(Json& account)
{
    if (!account.contains("creditStatus"))
        account["creditStatus"] = fakeNoCredit();
    return account["creditStatus"];
}

const char* const fakeCardLabel = "테스트 카드 •••• 4242";

// Card registration tokens are kept by their digest only, so the state file never holds one.
std::string fakeCardTokenKey(const QString& token)
{
    // The digest is deterministic: beginCreditCard stores under it, and registerCard() finds the
    // same entry by hashing the token it is given.
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace

// Share links and the card page are resolved against this address. Without ownWebOrigin it is
// derived from the base URL, and the base URL itself serves when nothing can be derived.
QUrl FakeCustomerService::webOrigin() const
{
    if (options_.ownWebOrigin)
        return baseUrl();
    return customer_app::CustomerServerService::webOriginOf(baseUrl()).value_or(baseUrl());
}

// Spends a token made by beginCreditCard. The token alone decides which account gets the card,
// since the table maps its digest to a user id.
bool FakeCustomerService::registerCard(const QString& token)
{
    Json& tokens = state_["cardTokens"];
    const auto found = tokens.find(fakeCardTokenKey(token));
    if (token.isEmpty() || found == tokens.end())
        return false;
    // The user id has to be read before the erase below, which invalidates the iterator.
    Json* account = accountById(fromStd(found->get<std::string>()));
    // The token is used up even when its account is gone, so a second call with it finds nothing.
    tokens.erase(found);
    if (!account)
        return false;
    Json& credit = fakeCreditOf(*account);
    credit["hasCard"] = "true";
    credit["cardLabel"] = fakeCardLabel;
    changed();
    return true;
}

// Tests for three methods by name; the remaining listed billing route, configureAutoRecharge, is
// the code after them. The caller's userId must be set, which answer() ensures for this endpoint.
FakeCustomerService::Reply FakeCustomerService::billingCall(const QString& method, const Json& body, const Caller& caller)
{
    Json* account = accountById(*caller.userId);
    if (!account)
        return workspaceError(404, "account_not_found");
    Json& credit = fakeCreditOf(*account);
    if (method == u"creditStatus")
        return {200, credit};
    if (method == u"beginCreditCard") {
        const QString token = customer_app::customerRandomKey();
        // One user can have several open tokens, because each call adds an entry under a digest of
        // its own.
        state_["cardTokens"][fakeCardTokenKey(token)] = toStd(*caller.userId);
        changed();
        const QUrl page = webOrigin().resolved(QUrl(QStringLiteral("customer/credit-card?token=") + token));
        return {200, Json{{"url", toStd(page.toString())}}};
    }
    if (method == u"removeCreditCard") {
        credit["hasCard"] = "false";
        credit["cardLabel"] = "";
        // Automatic recharge can't be turned on without a card, so taking the card away turns it
        // off too.
        credit["autoEnabled"] = "false";
        changed();
        return {200, Json::object()};
    }
    // configureAutoRecharge: against the offer and the policy the caller was shown.
    if (!fakeFieldIs(body, "enabled", Json::value_t::boolean) || !fakeFieldIs(body, "offerId", Json::value_t::string)
        || !fakeFieldIs(body, "policyVersion", Json::value_t::string))
        return workspaceError(400, "invalid_request");
    // Both values must equal the stored ones, so a caller that saw an earlier offer or policy gets
    // 409 and changes nothing.
    if (fakeFieldText(body, "offerId") != fakeFieldText(credit, "id")
        || fakeFieldText(body, "policyVersion") != fakeFieldText(credit, "policyVersion"))
        return workspaceError(409, "offer_changed");
    const bool enabled = body["enabled"].get<bool>();
    // Turning automatic recharge off needs no card; the check applies to turning it on.
    if (enabled && fakeFieldText(credit, "hasCard") != u"true")
        return workspaceError(409, "card_required");
    // The request carries a JSON boolean, while the credit record keeps a text.
    credit["autoEnabled"] = enabled ? "true" : "false";
    changed();
    return {200, Json::object()};
}

// Of the account routes, deleteAccount is handled elsewhere and saveProfile is the final else
// branch. The reads return early; the two saves share the changed() and empty reply at the end.
FakeCustomerService::Reply FakeCustomerService::accountCall(const QString& method, const Json& body, const Caller& caller)
{
    Json* found = accountById(*caller.userId);
    if (!found)
        return workspaceError(404, "account_not_found");
    Json& account = *found;
    // The two defaults differ in type: configured is the text "false" here and a JSON false in the
    // usage report.
    if (method == u"companyUsage")
        return {200, account.value("companyUsage", Json{{"configured", "false"}})};
    if (method == u"usageReport")
        return {200, account.value("usageReport", Json{{"configured", false}})};
    if (method == u"exportData") {
        Json exported{{"email", account["email"]}, {"displayName", account["displayName"]}, {"businessName", account["businessName"]}};
        if (account.contains("createdAt"))
            exported["createdAt"] = account["createdAt"];
        exported["notificationsEnabled"] = account["notificationsEnabled"];
        // Goes through appsReply(), so the export shows apps as snapshot() does, without the
        // fields kept for drawing previews.
        exported["projects"] = appsReply(account["projects"]);
        return {200, exported};
    }
    if (method == u"saveNotifications") {
        if (!fakeFieldIs(body, "enabled", Json::value_t::boolean))
            return workspaceError(400, "invalid_request");
        account["notificationsEnabled"] = body["enabled"];
    } else {
        // Both fields are checked before either is stored, so a refused request can't leave half a
        // profile behind.
        if (!fakeFieldIs(body, "displayName", Json::value_t::string) || !fakeFieldIs(body, "businessName", Json::value_t::string))
            return workspaceError(400, "invalid_request");
        account["displayName"] = body["displayName"];
        account["businessName"] = body["businessName"];
    }
    changed();
    return {200, Json::object()};
}

// Turns an app's share link on or off and answers with the whole snapshot, which carries the new
// link.
FakeCustomerService::Reply FakeCustomerService::share(const Json& body, const Caller& caller)
{
    Json* account = accountById(*caller.userId);
    if (!account)
        return workspaceError(404, "account_not_found");
    if (!fakeFieldIs(body, "projectId", Json::value_t::string) || !fakeFieldIs(body, "enabled", Json::value_t::boolean))
        return workspaceError(400, "invalid_request");
    const QString projectId = fakeFieldText(body, "projectId");
    for (Json& project : (*account)["projects"]) {
        if (fakeFieldText(project, "id") != projectId)
            continue;
        if (body["enabled"].get<bool>()) {
            // Enabling an app that is already shared makes a new key, which replaces the old link
            // and starts the seven days again.
            const QUrl link = webOrigin().resolved(QUrl(QStringLiteral("share/") + customer_app::customerRandomKey()));
            project["shareUrl"] = toStd(link.toString());
            project["shareExpiresAt"] = toStd(formatIsoUtc(clock_->now() + std::chrono::days(7)));
        } else {
            // The members are set to null rather than erased, the same form startFromBase gives an
            // unshared app.
            project["shareUrl"] = nullptr;
            project["shareExpiresAt"] = nullptr;
        }
        changed();
        return snapshot(caller);
    }
    return workspaceError(404, "project_not_found");
}

} // namespace varnel::fake_service
