/*
 * Turns the service's workspace reply into a CustomerSnapshot. customerSnapshotFromWorkspace()
 * walks the reply from the top and hands the account, each project and the plan of a running build
 * to its own reader. These readers fill a local value and return it only at their end, so a
 * failure thrown deep inside leaves the caller with nothing half filled. Failures carry the
 * member's key and the name of the object it was read from. CustomerBrand::fromJson() is the
 * exception: it answers none instead of throwing, so a brand cannot spoil the data around it.
 */
#include "customer_app/model/customer_workspace_reader.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/model/customer_brand.h"
#include "customer_app/model/customer_json_fields.h"

#include <QRegularExpression>

namespace varnel::customer_app {

namespace {

// A null text means there is no address. StrictMode makes QUrl report a malformed address instead
// of repairing it, and an empty text is not valid either, so both end in FormatError.
std::optional<QUrl> customerAddress(const Json& object, const char* key, const char* where)
{
    const std::optional<QString> text = customerNullableText(object, key, where);
    if (!text)
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid())
        throw FormatError(QStringLiteral("Invalid address in %1").arg(QLatin1String(key)));
    return url;
}

CustomerProject customerProjectFrom(const Json& object)
{
    const char* where = "project";
    CustomerProject project;
    project.id = customerText(object, "id", where);
    project.name = customerText(object, "name", where);
    project.currentRevisionId = customerText(object, "currentRevisionId", where);
    project.previewUrl = customerAddress(object, "previewUrl", where);
    project.shareUrl = customerAddress(object, "shareUrl", where);
    // A missing member and a null one both leave the expiry unset; a value of another type fails.
    // The type is checked before get() so that the failure names this key.
    const auto expires = object.find("shareExpiresAt");
    if (expires != object.end() && !expires->is_null()) {
        if (!expires->is_string())
            customerWrongType("shareExpiresAt", where, "a text or null");
        project.shareExpiresAt = customerTime(fromStd(expires->get<std::string>()), "shareExpiresAt");
    }
    // Revisions keep the order of the reply; nothing here sorts them. One bad entry fails the
    // project, and with it the whole snapshot.
    for (const Json& entry : customerArray(object, "revisions", where)) {
        CustomerRevision revision;
        revision.id = customerText(entry, "id", "revision");
        revision.label = customerText(entry, "label", "revision");
        revision.createdAt = customerTime(customerText(entry, "createdAt", "revision"), "createdAt");
        project.revisions.append(revision);
    }
    return project;
}

} // namespace

CustomerAccount customerAccountFromProfile(const Json& account)
{
    const char* where = "account";
    CustomerAccount result;
    // A null e-mail becomes an empty text, so readers of the account need no separate case for it.
    result.email = customerNullableText(account, "email", where).value_or(QString());
    result.displayName = customerText(account, "displayName", where);
    result.businessName = customerText(account, "businessName", where);
    // Just the exact text "admin" gives the admin role. Another plan, say "pro" or "Admin", falls
    // back to customer, so a plan name this code does not know neither fails nor grants more.
    result.role = customerText(account, "plan", where) == u"admin" ? CustomerRole::admin : CustomerRole::customer;
    result.onboarded = customerFlag(account, "onboarded", where);
    result.notificationsEnabled = customerFlag(account, "notificationsEnabled", where);
    // Without the member the time keeps its default; the reader is called just for a member that
    // is there.
    if (account.contains("createdAt"))
        result.createdAt = customerNullableTime(account, "createdAt", where);
    return result;
}

CustomerBuildPlan customerBuildPlanFromJson(const Json& plan)
{
    const char* where = "plan";
    CustomerBuildPlan result;
    result.id = customerText(plan, "id", where);
    // The results of these two calls are dropped on purpose: they are made for their checks, so a
    // plan whose name or screens do not pass is refused although neither is kept.
    customerText(plan, "name", where);
    customerArray(plan, "screens", where);
    for (const Json& feature : customerArray(plan, "features", where)) {
        if (!feature.is_string())
            customerWrongType("features", where, "an array of texts");
        result.features.append(fromStd(feature.get<std::string>()));
    }
    // Checked and dropped: a brand that does not pass never fails the plan.
    const auto brand = plan.find("brand");
    if (brand != plan.end())
        CustomerBrand::fromJson(*brand);
    return result;
}

CustomerSnapshot customerSnapshotFromWorkspace(const Json& reply)
{
    const char* where = "workspace";
    CustomerSnapshot snapshot;
    // Checked here because the account reader goes straight to the members; a null account fails
    // as well, since a snapshot cannot do without one.
    const Json& account = customerMember(reply, "account", where);
    if (!account.is_object())
        customerWrongType("account", where, "an object");
    snapshot.account = customerAccountFromProfile(account);
    for (const Json& project : customerArray(reply, "projects", where))
        snapshot.projects.append(customerProjectFrom(project));
    const Json& build = customerMember(reply, "activeBuild", where);
    // Null means that nothing is being built and leaves activeBuild unset. Once a build is there,
    // its plan has to be an object that passes too, or the whole snapshot fails.
    if (!build.is_null()) {
        if (!build.is_object())
            customerWrongType("activeBuild", where, "an object or null");
        CustomerBuildJob job;
        job.id = customerText(build, "id", "activeBuild");
        job.projectId = customerText(build, "projectId", "activeBuild");
        job.conversationId = customerNullableText(build, "conversationId", "activeBuild");
        job.kind = customerText(build, "kind", "activeBuild");
        const Json& plan = customerMember(build, "plan", "activeBuild");
        if (!plan.is_object())
            customerWrongType("plan", "activeBuild", "an object");
        job.plan = customerBuildPlanFromJson(plan);
        snapshot.activeBuild = job;
    }
    return snapshot;
}

// Strict on colours, lenient on the rest. There must be at least one colour and each must pass:
// ["#1a2B3c", "red"] gives no brand at all, not a brand with one colour. The short form "#fff"
// does not pass, as six digits are required.
std::optional<CustomerBrand> CustomerBrand::fromJson(const Json& value)
{
    static const QRegularExpression colour(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!value.is_object())
        return std::nullopt;
    const auto colors = value.find("colors");
    if (colors == value.end() || !colors->is_array() || colors->empty())
        return std::nullopt;
    CustomerBrand brand;
    for (const Json& entry : *colors) {
        if (!entry.is_string() || !colour.match(fromStd(entry.get<std::string>())).hasMatch())
            return std::nullopt;
        brand.colors.append(fromStd(entry.get<std::string>()));
    }
    // A text that is missing or of another type counts as not given, so it costs the brand that
    // one trait and no more.
    const auto textOf = [&value](const char* key) -> std::optional<QString> {
        const auto found = value.find(key);
        if (found == value.end() || !found->is_string())
            return std::nullopt;
        return fromStd(found->get<std::string>());
    };
    brand.tone = textOf("tone");
    brand.shape = textOf("shape");
    brand.depth = textOf("depth");
    brand.motion = textOf("motion");
    const auto keywords = value.find("keywords");
    if (keywords != value.end() && keywords->is_array()) {
        for (const Json& keyword : *keywords) {
            // Keywords of another type are skipped one by one: ["calm", 3, "bold"] keeps "calm"
            // and "bold".
            if (keyword.is_string())
                brand.keywords.append(fromStd(keyword.get<std::string>()));
        }
    }
    return brand;
}

} // namespace varnel::customer_app
