/*
 * Reads workspaces, members and invitations from JSON into checked records, and writes the
 * workspace catalog back. The readers fetch typed members through the shared field helpers and put
 * their own rules to requireIdeRule(), which throws a FormatError. A list reader first builds its
 * entries and then checks what spans them: unique ids, references that resolve, and a viewer who
 * may see the roster. One bad entry therefore refuses the whole document, and callers never hold a
 * partly read one.
 */
#include "customer_app/model/customer_ide_workspace.h"

#include "base/failures.h"
#include "customer_app/model/customer_json_fields.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace varnel::customer_app {

namespace {

// Being noreturn lets a caller use a checked value, or end a chain of cases, right after the call
// without a fallback.
[[noreturn]] void refuseIdeRecord(const char* message) { throw FormatError(QString::fromLatin1(message)); }

void requireIdeRule(bool holds, const char* message)
{
    if (!holds)
        refuseIdeRecord(message);
}

// The match is exact, so "Admin" gives none. The caller picks the error message, which is why this
// does not throw.
std::optional<CustomerRole> ideRoleOf(const QString& text)
{
    if (text == u"admin")
        return CustomerRole::admin;
    if (text == u"customer")
        return CustomerRole::customer;
    return std::nullopt;
}

// Shared by members and invitations. The workspace reader calls ideRoleOf() itself, so that a bad
// role there is reported with the workspace's own message.
CustomerRole ideMemberRole(const Json& object, const char* where)
{
    const std::optional<CustomerRole> role = ideRoleOf(customerText(object, "role", where));
    if (!role)
        refuseIdeRecord("Unknown member role");
    return *role;
}

// The readers call this before they fetch other members, so a document with another schema number
// is reported as such and not as a missing or mistyped member.
void requireIdeSchema(const Json& object, const char* where, const char* unknown)
{
    requireIdeRule(customerInteger(object, "schema", where) == 1, unknown);
}

bool isIdeBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool isIdeWorkspaceName(const QString& name)
{
    if (isIdeBlank(name))
        return false;
    // The limit counts code points, not UTF-16 units: 80 emoji outside the basic plane pass,
    // although QString::size() gives 160 for them.
    const QList<uint> points = name.toUcs4();
    if (points.size() > 80)
        return false;
    for (const uint point : points) {
        // Refuses control characters such as tab and newline anywhere in the name, since the blank
        // test above catches them only when nothing else is there.
        if (point <= 0x1F || point == 0x7F)
            return false;
    }
    return true;
}

} // namespace

// The reverse of ideRoleOf(). The two must use the same words, or a catalog written by toJson()
// could not be read back.
QString customerIdeRoleText(CustomerRole role)
{
    return role == CustomerRole::admin ? QStringLiteral("admin") : QStringLiteral("customer");
}

// Used for workspace ids and invitation ids alike. Uppercase hex digits do not match.
bool isIdeWorkspaceKey(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{48}$"));
    return pattern.match(text).hasMatch();
}

// Either letter case is accepted and the text is kept as written. Lookups compare it exactly, so
// pass an id in the form in which it was read.
bool isCustomerUserId(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return pattern.match(text).hasMatch();
}

// The table drives the reading of a member's permissions: its keys are the ones a record must
// carry. A new entry here makes the reader refuse records that lack the new key.
const std::array<CustomerIdePermissionEntry, 5>& customerIdePermissionTable()
{
    static const std::array<CustomerIdePermissionEntry, 5> table = {{
        {CustomerIdePermission::builder, "builder", QStringLiteral("말로 만들기 · 다듬기")},
        {CustomerIdePermission::code, "code", QStringLiteral("코드 편집 · 터미널")},
        {CustomerIdePermission::agent, "agent", QStringLiteral("에이전트 · 이어받기")},
        {CustomerIdePermission::deploy, "deploy", QStringLiteral("스테이징 · 운영 배포")},
        {CustomerIdePermission::members, "members", QStringLiteral("멤버 · 권한 관리")},
    }};
    return table;
}

// ---- workspaces ----

CustomerIdeWorkspace CustomerIdeWorkspace::fromJson(const Json& object)
{
    const char* where = "IDE workspace";
    const char* invalid = "Invalid IDE workspace";
    CustomerIdeWorkspace workspace;
    workspace.id = customerText(object, "id", where);
    requireIdeRule(isIdeWorkspaceKey(workspace.id), invalid);
    workspace.name = customerText(object, "name", where);
    requireIdeRule(isIdeWorkspaceName(workspace.name), invalid);
    const std::optional<CustomerRole> role = ideRoleOf(customerText(object, "role", where));
    // Must come before the dereference below, which is undefined for an empty optional.
    requireIdeRule(role.has_value(), invalid);
    workspace.role = *role;
    workspace.memberCount = customerInteger(object, "memberCount", where);
    // A workspace has at least one member, while an app count of 0 is allowed.
    requireIdeRule(workspace.memberCount >= 1, invalid);
    workspace.appCount = customerInteger(object, "appCount", where);
    requireIdeRule(workspace.appCount >= 0, invalid);
    workspace.createdAt = customerTime(customerText(object, "createdAt", where), "createdAt");
    workspace.isDefault = customerFlag(object, "isDefault", where);
    return workspace;
}

Json CustomerIdeWorkspace::toJson() const
{
    return Json{{"id", toStd(id)},
                {"name", toStd(name)},
                {"role", toStd(customerIdeRoleText(role))},
                {"memberCount", memberCount},
                {"appCount", appCount},
                {"createdAt", toStd(formatIsoUtc(createdAt))},
                {"isDefault", isDefault}};
}

CustomerIdeWorkspaces CustomerIdeWorkspaces::fromJson(const Json& object)
{
    const char* where = "IDE workspace catalog";
    const char* invalid = "Invalid IDE workspace catalog";
    requireIdeSchema(object, where, "Unknown IDE workspace schema");
    CustomerIdeWorkspaces list;
    list.userId = customerText(object, "userId", where);
    requireIdeRule(isCustomerUserId(list.userId), invalid);
    list.revision = customerInteger(object, "revision", where);
    requireIdeRule(list.revision >= 0, invalid);
    list.selectedWorkspaceId = customerNullableText(object, "selectedWorkspaceId", where);
    // Absent and null both mean none: only a create call's reply names a new workspace.
    if (object.contains("createdWorkspaceId"))
        list.createdWorkspaceId = customerNullableText(object, "createdWorkspaceId", where);
    const Json& entries = customerObjectArray(object, "workspaces", where);
    // Tested before the loop, so an oversized list is refused without its entries being read.
    requireIdeRule(entries.size() <= size_t(maxWorkspaces), invalid);
    QSet<QString> ids;
    for (const Json& entry : entries) {
        list.workspaces.append(CustomerIdeWorkspace::fromJson(entry));
        ids.insert(list.workspaces.last().id);
    }
    // A repeated id collapses in the set: three entries with two different ids give 2 against 3
    // and are refused.
    requireIdeRule(ids.size() == list.workspaces.size(), invalid);
    // A selection must name a listed workspace. None is also valid, so an empty catalog without a
    // selection passes.
    requireIdeRule(!list.selectedWorkspaceId || ids.contains(*list.selectedWorkspaceId), invalid);
    requireIdeRule(!list.createdWorkspaceId || ids.contains(*list.createdWorkspaceId), invalid);
    return list;
}

// Returns a copy, or none for an unknown id. In a catalog from fromJson() the ids are unique, so
// the first match is the only one.
std::optional<CustomerIdeWorkspace> CustomerIdeWorkspaces::find(const QString& id) const
{
    for (const CustomerIdeWorkspace& workspace : workspaces) {
        if (workspace.id == id)
            return workspace;
    }
    return std::nullopt;
}

// Leaves out createdWorkspaceId, which belongs to a single reply. Reading the result back gives
// none for it, because fromJson() accepts its absence.
Json CustomerIdeWorkspaces::toJson() const
{
    Json entries = Json::array();
    for (const CustomerIdeWorkspace& workspace : workspaces)
        entries.push_back(workspace.toJson());
    return Json{{"schema", 1},
                {"userId", toStd(userId)},
                {"revision", revision},
                {"selectedWorkspaceId", selectedWorkspaceId ? Json(toStd(*selectedWorkspaceId)) : Json(nullptr)},
                {"workspaces", std::move(entries)}};
}

QString CustomerIdeWorkspaces::encode() const { return QString::fromUtf8(dumpJson(toJson())); }

// ---- members ----

CustomerIdeMemberProject CustomerIdeMemberProject::fromJson(const Json& object)
{
    const char* where = "member project";
    CustomerIdeMemberProject project;
    project.id = customerText(object, "id", where);
    // The length here is in UTF-16 units, from 1 to 100, unlike the code points counted for
    // workspace names.
    requireIdeRule(!project.id.isEmpty() && project.id.size() <= 100, "Invalid project id");
    project.name = customerText(object, "name", where);
    // The time must be present and parse, but the record does not keep it.
    customerTime(customerText(object, "createdAt", where), "createdAt");
    return project;
}

CustomerIdeMember CustomerIdeMember::fromJson(const Json& object)
{
    const char* where = "member";
    const char* invalid = "Invalid member record";
    CustomerIdeMember member;
    member.userId = customerText(object, "userId", where);
    requireIdeRule(isCustomerUserId(member.userId), invalid);
    member.role = ideMemberRole(object, where);
    member.enabled = customerFlag(object, "enabled", where);
    member.blocked = customerFlag(object, "blocked", where);
    member.version = customerInteger(object, "version", where);
    requireIdeRule(member.version >= 0, invalid);
    member.name = customerText(object, "name", where);
    member.email = customerText(object, "email", where);
    member.businessName = customerText(object, "businessName", where);
    member.lastSeenAt = customerNullableTime(object, "lastSeenAt", where);

    const Json& permissions = customerMember(object, "permissions", where);
    if (!permissions.is_object())
        customerWrongType("permissions", where, "an object");
    // An equal size here and the presence of each table key below together rule out both missing
    // and unknown keys. With five entries, four known keys and one unknown pass this test and then
    // fail in the loop.
    requireIdeRule(permissions.size() == customerIdePermissionTable().size(), invalid);
    for (const CustomerIdePermissionEntry& entry : customerIdePermissionTable()) {
        requireIdeRule(permissions.contains(entry.key), invalid);
        // The slot comes from the enum value, so reordering the table does not move any stored
        // flag.
        member.permissions[size_t(entry.permission)] = customerFlag(permissions, entry.key, "permissions");
    }

    const Json& projects = customerObjectArray(object, "projects", where);
    requireIdeRule(projects.size() <= size_t(maxProjects), invalid);
    QSet<QString> ids;
    for (const Json& entry : projects) {
        member.projects.append(CustomerIdeMemberProject::fromJson(entry));
        ids.insert(member.projects.last().id);
    }
    // The same project may not appear twice under one member; different members may share a
    // project.
    requireIdeRule(ids.size() == member.projects.size(), invalid);
    return member;
}

// Counts the flags alone. A disabled or blocked member still reports the permissions set on the
// record.
int CustomerIdeMember::enabledPermissions() const { return int(std::count(permissions.begin(), permissions.end(), true)); }

// Text for display only; customerIdeRoleText() gives the form used in JSON.
QString CustomerIdeMember::roleLabel() const
{
    return role == CustomerRole::admin ? QStringLiteral("Admin") : QStringLiteral("고객");
}

// ---- invitations ----

CustomerIdeInvitation CustomerIdeInvitation::fromJson(const Json& object)
{
    const char* where = "invitation";
    const char* invalid = "Invalid invitation";
    CustomerIdeInvitation invitation;
    invitation.id = customerText(object, "id", where);
    requireIdeRule(isIdeWorkspaceKey(invitation.id), invalid);
    invitation.workspaceId = customerText(object, "workspaceId", where);
    requireIdeRule(isIdeWorkspaceKey(invitation.workspaceId), invalid);
    invitation.email = customerText(object, "email", where);
    invitation.role = ideMemberRole(object, where);
    invitation.createdAt = customerTime(customerText(object, "createdAt", where), "createdAt");
    invitation.expiresAt = customerTime(customerText(object, "expiresAt", where), "expiresAt");
    // Equal times are refused too, so an accepted invitation has a lifetime above zero.
    requireIdeRule(invitation.expiresAt > invitation.createdAt, invalid);
    invitation.version = customerInteger(object, "version", where);
    requireIdeRule(invitation.version >= 0, invalid);
    const QString delivery = customerText(object, "deliveryState", where);
    // An unknown state refuses the invitation instead of falling back to a default, so a new state
    // needs a branch here as well as an enum value.
    if (delivery == u"pending")
        invitation.deliveryState = CustomerInvitationDelivery::pending;
    else if (delivery == u"sent")
        invitation.deliveryState = CustomerInvitationDelivery::sent;
    else if (delivery == u"failed")
        invitation.deliveryState = CustomerInvitationDelivery::failed;
    else
        refuseIdeRecord(invalid);
    // Checked as a time or null, then dropped; the delivery state is not compared with it.
    customerNullableTime(object, "sentAt", where);
    // May be none at this point. The inbox reader insists on a name afterwards, the roster reader
    // does not.
    invitation.workspaceName = customerNullableText(object, "workspaceName", where);
    return invitation;
}

qint64 CustomerIdeInvitation::daysLeft(Timestamp at) const
{
    if (expired(at))
        return 0;
    // A day in microseconds, the unit the difference below is counted in.
    constexpr qint64 day = 86'400'000'000;
    const qint64 left = (expiresAt - at).count();
    // Rounds up, so a started day counts as a whole one: 25 hours left is 90,000,000,000, which
    // gives 2, while exactly 24 hours gives 1.
    return (left + day - 1) / day;
}

// The part that the roster and the inbox share: the size limit and unique ids. Errors carry the
// caller's message, and each caller adds its own rule for the entries afterwards.
static QList<CustomerIdeInvitation> readIdeInvitations(const Json& object, const char* where, const char* invalid)
{
    const Json& entries = customerObjectArray(object, "invitations", where);
    requireIdeRule(entries.size() <= size_t(CustomerIdeMembers::maxInvitations), invalid);
    QList<CustomerIdeInvitation> invitations;
    QSet<QString> ids;
    for (const Json& entry : entries) {
        invitations.append(CustomerIdeInvitation::fromJson(entry));
        ids.insert(invitations.last().id);
    }
    requireIdeRule(ids.size() == invitations.size(), invalid);
    return invitations;
}

CustomerIdeMembers CustomerIdeMembers::fromJson(const Json& object)
{
    const char* where = "member snapshot";
    const char* invalid = "Invalid member snapshot";
    requireIdeSchema(object, where, "Unknown member schema");
    CustomerIdeMembers roster;
    roster.workspaceId = customerText(object, "workspaceId", where);
    requireIdeRule(isIdeWorkspaceKey(roster.workspaceId), invalid);
    roster.workspaceName = customerText(object, "workspaceName", where);
    // Only a blank name is refused here; the length and control character rules for workspace
    // names are not applied.
    requireIdeRule(!isIdeBlank(roster.workspaceName), invalid);
    roster.userId = customerText(object, "userId", where);
    requireIdeRule(isCustomerUserId(roster.userId), invalid);
    roster.observedAt = customerTime(customerText(object, "observedAt", where), "observedAt");

    const Json& members = customerObjectArray(object, "members", where);
    requireIdeRule(members.size() <= size_t(maxMembers), invalid);
    QSet<QString> userIds;
    for (const Json& entry : members) {
        roster.members.append(CustomerIdeMember::fromJson(entry));
        userIds.insert(roster.members.last().userId);
    }
    // Unique user ids make the viewer lookup below unambiguous.
    requireIdeRule(userIds.size() == roster.members.size(), invalid);

    roster.invitations = readIdeInvitations(object, where, invalid);
    // A roster covers one workspace, so a single invitation to another one refuses the whole
    // snapshot.
    for (const CustomerIdeInvitation& invitation : roster.invitations)
        requireIdeRule(invitation.workspaceId == roster.workspaceId, invalid);

    // Only an administrator who may manage members is shown the roster at all.
    const std::optional<CustomerIdeMember> viewer = roster.find(roster.userId);
    // The test for a found viewer comes first because the rest dereferences it. A roster that does
    // not list its own viewer fails, and so does one with no members.
    requireIdeRule(viewer && viewer->enabled && !viewer->blocked && viewer->role == CustomerRole::admin
                       && viewer->has(CustomerIdePermission::members),
                   invalid);
    return roster;
}

// Returns a copy, so changing the result leaves the roster as it was.
std::optional<CustomerIdeMember> CustomerIdeMembers::find(const QString& userId) const
{
    for (const CustomerIdeMember& member : members) {
        if (member.userId == userId)
            return member;
    }
    return std::nullopt;
}

CustomerIdeInvitations CustomerIdeInvitations::fromJson(const Json& object)
{
    const char* where = "invitation inbox";
    const char* invalid = "Invalid invitation inbox";
    requireIdeSchema(object, where, "Unknown invitation schema");
    CustomerIdeInvitations inbox;
    inbox.userId = customerText(object, "userId", where);
    requireIdeRule(isCustomerUserId(inbox.userId), invalid);
    inbox.observedAt = customerTime(customerText(object, "observedAt", where), "observedAt");
    inbox.invitations = readIdeInvitations(object, where, invalid);
    // Inbox entries may belong to different workspaces and the inbox itself names none, so each
    // invitation must bring a name that is not blank.
    for (const CustomerIdeInvitation& invitation : inbox.invitations)
        requireIdeRule(invitation.workspaceName && !isIdeBlank(*invitation.workspaceName), invalid);
    return inbox;
}

} // namespace varnel::customer_app
