// Text forms of the workspace records.

#include "customer_app/model/customer_account.h"
#include "customer_app/model/customer_build_job.h"
#include "customer_app/model/customer_project.h"
#include "customer_app/model/customer_publication.h"
#include "customer_app/model/customer_snapshot.h"

#include <QStringList>
#include <ostream>

namespace varnel::customer_app {

namespace {

// The quotes tell a present text "null" from an absent one, which prints as bare null. Quotes
// inside the text are not escaped.
QString customerRecordText(const std::optional<QString>& text) { return text ? u'"' + *text + u'"' : QStringLiteral("null"); }

// Items are joined as they are: one item "a, b" prints the same as the two items "a" and "b", and
// an empty list prints [].
QString customerRecordList(const QStringList& items) { return u'[' + items.join(QStringLiteral(", ")) + u']'; }

} // namespace

QString toString(CustomerRole role) { return role == CustomerRole::admin ? QStringLiteral("CustomerRole.admin") : QStringLiteral("CustomerRole.customer"); }

// Works on a copy, so the account it is called on keeps its own setting.
CustomerAccount CustomerAccount::withNotifications(bool enabled) const
{
    CustomerAccount copy = *this;
    copy.notificationsEnabled = enabled;
    return copy;
}

QString CustomerAccount::toString() const
{
    // All values go into one `arg` call, which fills the places in a single pass; in a chain of
    // calls, a "%2" inside a name would be taken for a place. The values must stay in the order of
    // the numbers. `toString(role)` is qualified because the member of the same name hides the
    // free function.
    return QStringLiteral("CustomerAccount(email: %1, displayName: %2, businessName: %3, role: %4, onboarded: %5, notificationsEnabled: %6, createdAt: %7)")
        .arg(email, displayName, businessName, customer_app::toString(role), onboarded ? QStringLiteral("true") : QStringLiteral("false"),
             notificationsEnabled ? QStringLiteral("true") : QStringLiteral("false"),
             customerRecordText(createdAt ? std::optional(formatIsoUtc(*createdAt)) : std::nullopt));
}

QString CustomerRevision::toString() const
{
    // The time stands bare here, whereas optional times go through `customerRecordText` and are
    // quoted.
    return QStringLiteral("CustomerRevision(id: %1, label: %2, createdAt: %3)").arg(id, label, formatIsoUtc(createdAt));
}

QString CustomerProject::toString() const
{
    QStringList texts;
    for (const CustomerRevision& revision : revisions)
        texts << revision.toString();
    // The three optional values are turned into optional texts first, so that each prints as null
    // when unset.
    return QStringLiteral("CustomerProject(id: %1, name: %2, revisions: %3, currentRevisionId: %4, previewUrl: %5, shareUrl: %6, shareExpiresAt: %7)")
        .arg(id, name, customerRecordList(texts), currentRevisionId,
             customerRecordText(previewUrl ? std::optional(previewUrl->toString()) : std::nullopt),
             customerRecordText(shareUrl ? std::optional(shareUrl->toString()) : std::nullopt),
             customerRecordText(shareExpiresAt ? std::optional(formatIsoUtc(*shareExpiresAt)) : std::nullopt));
}

QString CustomerBuildPlan::toString() const
{
    return QStringLiteral("CustomerBuildPlan(id: %1, features: %2)").arg(id, customerRecordList(features));
}

QString CustomerBuildJob::toString() const
{
    // The plan prints nested through its own `toString`, so a change to that form shows here and
    // in the snapshot text too.
    return QStringLiteral("CustomerBuildJob(id: %1, projectId: %2, conversationId: %3, kind: %4, plan: %5)")
        .arg(id, projectId, customerRecordText(conversationId), kind, plan.toString());
}

QString CustomerSnapshot::toString() const
{
    QStringList texts;
    for (const CustomerProject& project : projects)
        texts << project.toString();
    // Nests the full text of the account, each project and the running build; without a build it
    // prints null.
    return QStringLiteral("CustomerSnapshot(account: %1, projects: %2, activeBuild: %3, offline: %4)")
        .arg(account.toString(), customerRecordList(texts), activeBuild ? activeBuild->toString() : QStringLiteral("null"),
             offline ? QStringLiteral("true") : QStringLiteral("false"));
}

QString CustomerPublication::toString() const
{
    return QStringLiteral("CustomerPublication(projectId: %1, published: %2)")
        .arg(projectId, published ? QStringLiteral("true") : QStringLiteral("false"));
}

// GoogleTest finds these by the argument's type and uses them to show values in failed checks.
// They must stay in the namespace of the types to be found.
void PrintTo(const CustomerAccount& account, std::ostream* out) { *out << account.toString().toStdString(); }
void PrintTo(const CustomerProject& project, std::ostream* out) { *out << project.toString().toStdString(); }
void PrintTo(const CustomerBuildJob& job, std::ostream* out) { *out << job.toString().toStdString(); }
void PrintTo(const CustomerSnapshot& snapshot, std::ostream* out) { *out << snapshot.toString().toStdString(); }
void PrintTo(const CustomerPublication& publication, std::ostream* out) { *out << publication.toString().toStdString(); }

} // namespace varnel::customer_app
