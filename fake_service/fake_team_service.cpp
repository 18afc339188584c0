// The stand-in's team workspaces, their members and invitations, knowledge documents and the
// published knowledge bundles with their public pages. Values the
// service sends as texts (knowledge versions, flags, the documents list) are texts here too.

#include "base/iso_time.h"
#include "fake_service/fake_customer_service.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace varnel::fake_service {

namespace {

// Answers team, invitation and knowledge calls from one JSON tree, state_, edited in place. The
// changing calls mostly compare the version or revision the caller sent with the stored one, apply
// the edit, raise the number and call changed(); replies are built afterwards, so those that carry
// a version carry the new one. Request keys let a create, an invite or a prepare be repeated
// without a second effect. Records are made on first access, even by a read. This reader gives an
// empty string for a missing or non-text field, which the callers' checks treat as not given.
QString fakeTeamText(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? fromStd(found->get<std::string>()) : QString();
}

// 48 lower-case hexadecimal digits: the form of workspace and invitation keys.
QString fakeTeamKey()
{
    // The two sizes belong together: fillRange counts 32-bit words, so 6 of them fill exactly
    // these 24 bytes, and toHex turns each byte into two digits, giving 48.
    QByteArray bytes(24, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 6);
    return QString::fromLatin1(bytes.toHex());
}

// Members of either kind may build, use code and run the agent; deploying and managing members
// come with the admin role. ideMembersCall checks the "members" flag as well as the role.
Json fakeTeamPermissions(bool admin)
{
    return Json{{"builder", true}, {"code", true}, {"agent", true}, {"deploy", admin}, {"members", admin}};
}

// The caller's expected version or revision matches, or the change was made against stale data.
bool fakeTeamCurrent(const Json& body, const char* key, const Json& record, const char* field)
{
    const auto sent = body.find(key);
    // A missing number, or one sent as text, counts as a mismatch. A record that lacks the field
    // is compared as 0.
    return sent != body.end() && sent->is_number_integer() && *sent == record.value(field, Json(0));
}

// Gives a project its fixed set of four empty documents. knowledgeCall can fill and publish these
// but has no way to add one, and it refuses to publish "staff" by its id.
Json fakeKnowledgeDocuments()
{
    const struct {
        const char* id;
        const char* title;
    } documents[] = {{"overview", "앱 소개"}, {"usage", "사용 방법"}, {"rules", "운영 규칙"}, {"staff", "직원용 안내"}};
    Json list = Json::array();
    for (const auto& d : documents)
        list.push_back(Json{{"id", d.id}, {"title", d.title}, {"summary", ""}, {"content", ""}, {"outdated", false}, {"published", false}});
    return list;
}

} // namespace

// ---- team workspaces ----

Json* FakeCustomerService::ideWorkspaceById(const QString& id)
{
    // If the list does not exist yet, the lookup inserts a null, and looping over null runs zero
    // times. The returned pointer leads into the stored array, so adding a workspace may
    // invalidate it.
    for (Json& workspace : state_["ideWorkspaces"]) {
        if (fakeTeamText(workspace, "id") == id)
            return &workspace;
    }
    return nullptr;
}

// Returns a copy, so edits to it do not reach the state. value() is used because a const object
// cannot insert a missing key the way the lookup above does.
std::optional<Json> FakeCustomerService::ideWorkspace(const QString& id) const
{
    for (const Json& workspace : state_.value("ideWorkspaces", Json::array())) {
        if (fakeTeamText(workspace, "id") == id)
            return workspace;
    }
    return std::nullopt;
}

// Stores a workspace with the user as its first member. An empty id gets a fresh key; an id
// already in use has its record replaced whole, which drops the earlier members and invitations.
QString FakeCustomerService::putIdeWorkspace(const QString& userId, const QString& name, const QString& role, const QString& id)
{
    const QString key = id.isEmpty() ? fakeTeamKey() : id;
    if (!state_.contains("ideWorkspaces"))
        state_["ideWorkspaces"] = Json::array();
    // Has to run before the new record is stored, or the scan could not tell whether this is the
    // user's first workspace. Membership in any workspace counts, not only in one the user
    // created.
    bool hasOwn = false;
    for (const Json& workspace : state_["ideWorkspaces"]) {
        for (const Json& member : workspace["members"])
            hasOwn = hasOwn || fakeTeamText(member, "userId") == userId;
    }
    Json workspace{{"id", toStd(key)},
                   {"name", toStd(name)},
                   {"appCount", 0},
                   {"createdAt", toStd(formatIsoUtc(clock_->now()))},
                   {"isDefault", !hasOwn},
                   {"members", Json::array()},
                   {"invitations", Json::array()}};
    if (Json* existing = ideWorkspaceById(key))
        *existing = workspace;
    else
        state_["ideWorkspaces"].push_back(workspace);
    // Finds the workspace again by its key, so the record must already be in the list at this
    // point.
    addIdeMember(key, userId, role);
    Json& catalog = ideCatalogRecord(userId);
    // Only a user without a selection gets the new workspace selected; a later one leaves the
    // current choice alone.
    if (catalog["selectedWorkspaceId"].is_null())
        catalog["selectedWorkspaceId"] = toStd(key);
    // Raised even when the selection stays, since the list itself changed. A user's first
    // workspace moves the revision from 0 to 1, and a switch that still expects 0 is then refused
    // as stale.
    catalog["revision"] = catalog["revision"].get<qint64>() + 1;
    changed();
    return key;
}

// Appends at the end, which seedIdeMembership relies on to find the new entry. An unknown
// workspace is passed over without an error, so a caller that needs to know must look it up
// itself.
void FakeCustomerService::addIdeMember(const QString& workspaceId, const QString& userId, const QString& role)
{
    Json* workspace = ideWorkspaceById(workspaceId);
    if (!workspace)
        return;
    // Exact match: another role text is stored as given but receives the permissions of a
    // non-admin.
    const bool admin = role == u"admin";
    (*workspace)["members"].push_back(Json{{"userId", toStd(userId)},
                                           {"role", toStd(role)},
                                           {"enabled", true},
                                           {"blocked", false},
                                           {"version", 0},
                                           {"lastSeenAt", nullptr},
                                           {"permissions", fakeTeamPermissions(admin)}});
    changed();
}

// Returns a reference into the state, created at revision 0 without a selection on first use. It
// does not call changed(); that is up to the caller who edits the record.
Json& FakeCustomerService::ideCatalogRecord(const QString& userId)
{
    Json& catalog = state_["ideCatalogs"][toStd(userId)];
    if (!catalog.is_object())
        catalog = Json{{"revision", 0}, {"selectedWorkspaceId", nullptr}};
    return catalog;
}

// Lists the workspaces that have the user among their members, with the role taken from that
// member entry. The created key is filled in for create and stays null for the other callers.
FakeCustomerService::Reply FakeCustomerService::ideCatalog(const QString& userId, const std::optional<QString>& created)
{
    const Json& catalog = ideCatalogRecord(userId);
    Json list{{"schema", 1},
              {"userId", toStd(userId)},
              {"revision", catalog.value("revision", 0)},
              {"selectedWorkspaceId", catalog.value("selectedWorkspaceId", Json(nullptr))},
              {"createdWorkspaceId", created ? Json(toStd(*created)) : Json(nullptr)},
              {"workspaces", Json::array()}};
    for (const Json& workspace : state_.value("ideWorkspaces", Json::array())) {
        for (const Json& member : workspace["members"]) {
            if (fakeTeamText(member, "userId") != userId)
                continue;
            // These lookups on const values need their keys to exist, so a field added here must
            // also be written by putIdeWorkspace or addIdeMember.
            list["workspaces"].push_back(Json{{"id", workspace["id"]},
                                              {"name", workspace["name"]},
                                              {"role", member["role"]},
                                              {"memberCount", workspace["members"].size()},
                                              {"appCount", workspace["appCount"]},
                                              {"createdAt", workspace["createdAt"]},
                                              {"isDefault", workspace["isDefault"]}});
        }
    }
    return {200, list};
}

FakeCustomerService::Reply FakeCustomerService::ideWorkspaceCall(const QString& method, const Json& body, const Caller& caller)
{
    // Dereferenced without a check, so the caller must be signed in by the time this runs. Methods
    // other than listMine and switchWorkspace go on to the create branch.
    const QString user = *caller.userId;
    Json& catalog = ideCatalogRecord(user);
    if (method == u"listMine")
        return ideCatalog(user);
    if (method == u"switchWorkspace") {
        // The revision is checked before the workspace, so an outdated request for an unknown
        // workspace gets 409, not 404.
        if (!fakeTeamCurrent(body, "expectedRevision", catalog, "revision"))
            return workspaceError(409, "stale_revision");
        const QString key = fakeTeamText(body, "workspaceKey");
        const Json* workspace = ideWorkspaceById(key);
        bool member = false;
        if (workspace) {
            for (const Json& entry : workspace->at("members"))
                member = member || fakeTeamText(entry, "userId") == user;
        }
        // A workspace that does not exist and one the user does not belong to give the same
        // answer, so the reply does not reveal which it was.
        if (!member)
            return workspaceError(404, "workspace_not_found");
        catalog["selectedWorkspaceId"] = toStd(key);
        catalog["revision"] = catalog["revision"].get<qint64>() + 1;
        changed();
        return ideCatalog(user);
    }
    // create: the same request key gives the workspace it made the first time.
    const QString name = fakeTeamText(body, "name").trimmed();
    const QString requestKey = fakeTeamText(body, "requestKey");
    if (name.isEmpty() || requestKey.isEmpty())
        return workspaceError(400, "invalid_request");
    Json& creates = state_["ideCreates"];
    // The user id is part of the key, so two users sending the same request key still get separate
    // workspaces.
    const std::string createKey = toStd(user + u' ' + requestKey);
    // A repeat skips the creation entirely: the name it sends is ignored and the catalog revision
    // stays where it was.
    if (!creates.contains(createKey))
        creates[createKey] = toStd(putIdeWorkspace(user, name));
    return ideCatalog(user, fromStd(creates[createKey].get<std::string>()));
}

// ---- members and invitations ----

void FakeCustomerService::seedIdeInvitations(const QString& workspaceId, const Json& invitations)
{
    // Invitations for an unknown workspace are dropped silently, so the workspace must be put in
    // place before they are seeded.
    Json* workspace = ideWorkspaceById(workspaceId);
    if (!workspace)
        return;
    for (const Json& seeded : invitations) {
        (*workspace)["invitations"].push_back(Json{{"id", toStd(fakeTeamKey())},
                                                    {"workspaceId", toStd(workspaceId)},
                                                    {"email", seeded.value("email", "")},
                                                    {"role", seeded.value("role", "customer")},
                                                    {"createdAt", toStd(formatIsoUtc(clock_->now()))},
                                                    {"expiresAt", toStd(formatIsoUtc(clock_->now() + std::chrono::days(7)))},
                                                    {"version", 0},
                                                    {"deliveryState", "sent"},
                                                    {"sentAt", toStd(formatIsoUtc(clock_->now()))}});
    }
    changed();
}

// Adds the user to an existing workspace and then fills in the fields addIdeMember does not take:
// the enabled flag and the shared apps.
void FakeCustomerService::seedIdeMembership(const QString& userId, const Json& membership)
{
    const QString workspaceId = fakeTeamText(membership, "id");
    addIdeMember(workspaceId, userId, membership.value("role", "customer") == "admin" ? QStringLiteral("admin") : QStringLiteral("customer"));
    Json* workspace = ideWorkspaceById(workspaceId);
    // addIdeMember did nothing in this case, so there is no new member to complete.
    if (!workspace)
        return;
    // back() is the member just added. Nothing may append to the list between the two steps, or
    // the wrong entry would be edited.
    Json& member = (*workspace)["members"].back();
    member["enabled"] = membership.value("enabled", true);
    member["projects"] = Json::array();
    // Counting starts again for each membership: two shared apps become shared-app-1 and
    // shared-app-2, and another member's first app is shared-app-1 too. The ids are therefore
    // unique only within one member.
    int n = 0;
    for (const Json& name : membership.value("sharedApps", Json::array()))
        member["projects"].push_back(Json{{"id", "shared-app-" + std::to_string(++n)},
                                          {"name", name},
                                          {"createdAt", toStd(formatIsoUtc(clock_->now()))}});
    changed();
}

// Joins the stored members with their accounts. Names and addresses are looked up at reply time
// and not kept in the workspace, so a changed account shows up in the next roster.
FakeCustomerService::Reply FakeCustomerService::ideRoster(const Json& workspace, const QString& viewer)
{
    Json roster{{"schema", 1},
                {"workspaceId", workspace["id"]},
                {"workspaceName", workspace["name"]},
                {"userId", toStd(viewer)},
                {"observedAt", toStd(formatIsoUtc(clock_->now()))},
                {"members", Json::array()},
                {"invitations", Json::array()}};
    for (const Json& member : workspace["members"]) {
        const Json* account = accountById(fakeTeamText(member, "userId"));
        // A copy, so the account fields added below stay out of the stored member.
        Json entry = member;
        entry["name"] = account ? (*account)["displayName"] : Json("");
        entry["email"] = account ? (*account)["email"] : Json("");
        entry["businessName"] = account ? (*account)["businessName"] : Json("");
        // Only seeded memberships carry a projects list; the others are given an empty one so that
        // the reply has the same form for all members.
        if (!member.contains("projects"))
            entry["projects"] = Json::array();
        roster["members"].push_back(entry);
    }
    // Taken by value for the same reason: the workspace name belongs in the reply, not in the
    // stored invitation.
    for (Json invitation : workspace["invitations"]) {
        invitation["workspaceName"] = workspace["name"];
        roster["invitations"].push_back(invitation);
    }
    return {200, roster};
}

// Builds the same body as the members call but without its admin check, and gives an empty object
// for an unknown workspace.
Json FakeCustomerService::ideMembersReplyOf(const QString& workspaceId, const QString& viewer)
{
    const Json* workspace = ideWorkspaceById(workspaceId);
    return workspace ? ideRoster(*workspace, viewer).body : Json::object();
}

// Falls into two parts. The first two methods serve an invited person, who is matched by email and
// need not belong to the workspace; the methods after them require the caller to be an admin
// member of the named workspace.
FakeCustomerService::Reply FakeCustomerService::ideMembersCall(const QString& method, const Json& body, const Caller& caller)
{
    const QString user = *caller.userId;
    const Json* account = accountById(user);
    const QString email = account ? fakeTeamText(*account, "email") : QString();
    const QString now = formatIsoUtc(clock_->now());

    if (method == u"invitationsForMe") {
        Json inbox{{"schema", 1}, {"userId", toStd(user)}, {"observedAt", toStd(now)}, {"invitations", Json::array()}};
        // Searches all workspaces, because the invited person does not name one. Addresses are
        // compared without regard to case.
        for (const Json& workspace : state_.value("ideWorkspaces", Json::array())) {
            for (Json invitation : workspace["invitations"]) {
                if (fakeTeamText(invitation, "email").compare(email, Qt::CaseInsensitive) != 0)
                    continue;
                invitation["workspaceName"] = workspace["name"];
                inbox["invitations"].push_back(invitation);
            }
        }
        return {200, inbox};
    }
    if (method == u"acceptInvitation") {
        const QString key = fakeTeamText(body, "invitationKey");
        for (Json& workspace : state_["ideWorkspaces"]) {
            Json& invitations = workspace["invitations"];
            for (auto it = invitations.begin(); it != invitations.end(); ++it) {
                // Both the key and the address must fit, so a key sent to someone else is answered
                // as not found.
                if (fakeTeamText(*it, "id") != key || fakeTeamText(*it, "email").compare(email, Qt::CaseInsensitive) != 0)
                    continue;
                // Role and workspace id are copied out before the erase, which destroys the
                // invitation they come from. The erase also invalidates the iterator, so the loop
                // has to be left right after it.
                const QString role = fakeTeamText(*it, "role");
                const QString workspaceId = fakeTeamText(workspace, "id");
                invitations.erase(it);
                addIdeMember(workspaceId, user, role);
                return {200, Json::object()};
            }
        }
        return workspaceError(404, "invitation_not_found");
    }

    Json* workspace = ideWorkspaceById(fakeTeamText(body, "workspaceKey"));
    Json* viewer = nullptr;
    if (workspace) {
        for (Json& member : workspace->at("members")) {
            if (fakeTeamText(member, "userId") == user)
                viewer = &member;
        }
    }
    // Someone outside the workspace is told it was not found; the 403 below is given only to its
    // members.
    if (!viewer)
        return workspaceError(404, "workspace_not_found");
    if ((*viewer)["role"] != "admin" || !(*viewer)["permissions"].value("members", false))
        return workspaceError(403, "members_forbidden");

    if (method == u"members")
        return ideRoster(*workspace, user);
    if (method == u"invite") {
        const QString requestKey = fakeTeamText(body, "requestKey");
        Json& done = state_["ideInvites"];
        // One key per user covers the whole batch. Three addresses make three invitations, each
        // with its own id and version 0; sending the same key again adds none and returns the
        // current roster.
        const std::string inviteKey = toStd(user + u' ' + requestKey);
        if (!done.contains(inviteKey)) {
            for (const Json& address : body.value("emails", Json::array())) {
                workspace->at("invitations").push_back(
                    Json{{"id", toStd(fakeTeamKey())},
                         {"workspaceId", (*workspace)["id"]},
                         {"email", address},
                         {"role", body.value("role", Json("customer"))},
                         {"createdAt", toStd(now)},
                         {"expiresAt", toStd(formatIsoUtc(clock_->now() + std::chrono::days(7)))},
                         {"version", 0},
                         {"deliveryState", "sent"},
                         {"sentAt", toStd(now)}});
            }
            done[inviteKey] = true;
            changed();
        }
        return ideRoster(*workspace, user);
    }
    if (method == u"setMember") {
        for (Json& member : workspace->at("members")) {
            if (fakeTeamText(member, "userId") != fakeTeamText(body, "userId"))
                continue;
            // The version belongs to the single member, so admins editing different members do not
            // get in each other's way. If two both send 2 for the same member, the first raises it
            // to 3 and the second gets 409.
            if (!fakeTeamCurrent(body, "expectedVersion", member, "version"))
                return workspaceError(409, "stale_version");
            // A field left out of the request keeps its present value. The reply is empty, so the
            // new version has to be read from the roster.
            member["role"] = body.value("role", member["role"]);
            member["enabled"] = body.value("enabled", member["enabled"]);
            member["version"] = member["version"].get<qint64>() + 1;
            changed();
            return {200, Json::object()};
        }
        return workspaceError(404, "member_not_found");
    }
    // resend and cancelInvitation
    Json& invitations = workspace->at("invitations");
    for (auto it = invitations.begin(); it != invitations.end(); ++it) {
        if (fakeTeamText(*it, "id") != fakeTeamText(body, "invitationKey"))
            continue;
        if (!fakeTeamCurrent(body, "expectedVersion", *it, "version"))
            return workspaceError(409, "stale_version");
        if (method == u"cancelInvitation") {
            // Invalidates the iterator and the reference to this entry; the branch must return
            // without going on in the loop.
            invitations.erase(it);
            changed();
            return {200, Json::object()};
        }
        (*it)["version"] = (*it)["version"].get<qint64>() + 1;
        (*it)["sentAt"] = toStd(now);
        (*it)["expiresAt"] = toStd(formatIsoUtc(clock_->now() + std::chrono::days(7)));
        // A resend is a new version of the invitation, and its seven days are counted from now,
        // not added to the old expiry.
        changed();
        return ideRoster(*workspace, user);
    }
    return workspaceError(404, "invitation_not_found");
}

// ---- knowledge ----

FakeCustomerService::Reply FakeCustomerService::knowledgeCall(const QString& method, const Json& body)
{
    const QString projectId = fakeTeamText(body, "projectId");
    if (projectId.isEmpty())
        return workspaceError(400, "invalid_request");
    Json& knowledge = state_["knowledge"][toStd(projectId)];
    // The first call for a project creates its record, even when that call is a load.
    if (knowledge.is_null())
        knowledge = Json{{"version", 0}, {"sourceRevisionId", ""}, {"publicUrl", ""}, {"documents", fakeKnowledgeDocuments()}};
    if (method != u"load") {
        // The version must come as a JSON integer, although the reply below sends it as text; a
        // client has to convert it before sending it back.
        if (!fakeTeamCurrent(body, "version", knowledge, "version"))
            return workspaceError(409, "knowledge_conflict");
        if (method == u"save") {
            const QString documentId = fakeTeamText(body, "documentId");
            bool found = false;
            for (Json& document : knowledge["documents"]) {
                if (fakeTeamText(document, "id") != documentId)
                    continue;
                document["summary"] = body.value("summary", Json(""));
                document["content"] = body.value("content", Json(""));
                // Saving over a published document marks it outdated until it is published again.
                // One that was never published stays false.
                document["outdated"] = document["published"];
                found = true;
            }
            // An unknown id has changed nothing so far, so the call can be refused with the
            // version untouched.
            if (!found)
                return workspaceError(400, "knowledge_invalid_document");
            knowledge["sourceRevisionId"] = body.value("sourceRevisionId", Json(""));
        } else {
            const Json ids = body.value("documentIds", Json::array());
            // This pass only checks and the next one marks. Kept apart, they ensure that a call
            // refused for its third document has not already published the first two. Ids that
            // match no document are ignored.
            for (Json& document : knowledge["documents"]) {
                if (std::find(ids.begin(), ids.end(), document["id"]) == ids.end())
                    continue;
                if (document["id"] == "staff")
                    return workspaceError(400, "knowledge_invalid_document");
                // Text made of nothing but whitespace counts as empty.
                if (fakeTeamText(document, "content").trimmed().isEmpty())
                    return workspaceError(400, "knowledge_empty_document");
            }
            for (Json& document : knowledge["documents"]) {
                if (std::find(ids.begin(), ids.end(), document["id"]) != ids.end()) {
                    document["published"] = true;
                    document["outdated"] = false;
                }
            }
            knowledge["publicUrl"] = toStd(baseUrl().resolved(QUrl(QStringLiteral("k/") + projectId)).toString());
        }
        // Reached by a successful save or publish only, as the refusals above return first. A save
        // sent with version 0 is answered with "1".
        knowledge["version"] = knowledge["version"].get<qint64>() + 1;
        changed();
    }
    return {200, Json{{"projectId", toStd(projectId)},
                      {"version", std::to_string(knowledge["version"].get<qint64>())},
                      {"canWrite", "true"},
                      {"sourceRevisionId", knowledge["sourceRevisionId"]},
                      {"publicUrl", knowledge["publicUrl"]},
                      {"documents", dumpJson(knowledge["documents"]).toStdString()}}};
}

namespace {

// The service masks known shapes of contact data and secrets in a draft before anyone reviews it.
QString fakeMaskedContent(QString content, qint64& redactions)
{
    // Applied in this order, each to the result of the one before: mail addresses, telephone
    // numbers, then prefixed keys or any unbroken run of 40 or more letters, digits, underscores
    // and hyphens. The inserted marker has no ASCII letters or digits, so a later shape does not
    // match inside it.
    static const QRegularExpression shapes[] = {
        QRegularExpression(QStringLiteral(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})")),
        QRegularExpression(QStringLiteral(R"((?<!\d)(?:\+?\d{1,3}[- .]?)?\d{2,4}[- .]\d{3,4}[- .]\d{4}(?!\d))")),
        QRegularExpression(QStringLiteral(R"(\b(?:sk|pk|ghp|gho|xox[abp]|AKIA)[-_A-Za-z0-9]{12,}\b|\b[A-Za-z0-9_-]{40,}\b)")),
    };
    for (const QRegularExpression& shape : shapes) {
        QString masked;
        qsizetype from = 0;
        // Copies the text between matches and puts the marker in place of each match. In "call
        // 010-1234-5678 now" the match covers 5 to 18, so "call " and the marker are written and
        // the search position becomes 18; the tail " now" is added after the loop.
        for (auto it = shape.globalMatch(content); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            masked += content.mid(from, match.capturedStart() - from) + QStringLiteral("[가림]");
            from = match.capturedEnd();
            ++redactions;
        }
        // Replaced only after the loop, because the match positions refer to the old text. Without
        // a match, from is still 0 and the text comes back unchanged.
        content = masked + content.mid(from);
    }
    return content;
}

// The texts come from callers and are placed inside HTML, so markup characters in them must appear
// as text. A value that is not a string becomes empty.
QString fakeHtmlEscaped(const Json& text) { return text.is_string() ? fromStd(text.get<std::string>()).toHtmlEscaped() : QString(); }

} // namespace

FakeCustomerService::Reply FakeCustomerService::ideKnowledgeCall(const QString& method, const Json& body, const Caller& caller)
{
    // Moves a bundle through its stages: prepare stores a masked draft under a temporary key,
    // publish turns that draft into the public bundle, revoke withdraws the bundle, and state only
    // reads. One version number guards them all.
    const QString workspaceKey = fakeTeamText(body, "workspaceKey");
    const QString projectKey = fakeTeamText(body, "projectKey");
    if (workspaceKey.isEmpty() || projectKey.isEmpty())
        return workspaceError(400, "invalid_request");
    Json& record = state_["ideKnowledge"][toStd(workspaceKey + u'/' + projectKey)];
    if (record.is_null())
        record = Json{{"version", 0},      {"publicKey", nullptr},     {"published", nullptr}, {"draftKey", nullptr},
                      {"draftExpiresAt", nullptr}, {"draft", nullptr}, {"requestKey", nullptr}, {"updatedAt", nullptr}};
    const qint64 now = epochMicros(clock_->now());
    // A repeated request key is the same preparation: answered with the state it led to.
    const bool repeated = method == u"prepare" && record["requestKey"].is_string() && record["requestKey"] == body.value("requestKey", Json());
    // A repeated prepare skips the version check as well as the work. Sent first with version 0,
    // it leaves the record at 1; the same request again, still saying 0, gets the state at version
    // 1 instead of a conflict.
    if (method != u"state" && !repeated) {
        if (!fakeTeamCurrent(body, "expectedVersion", record, "version"))
            return workspaceError(409, "knowledge_conflict");
        if (method == u"prepare") {
            const Json documents = body.value("documents", Json());
            if (!documents.is_array() || documents.empty() || fakeTeamText(body, "projectName").trimmed().isEmpty())
                return workspaceError(400, "knowledge_invalid_document");
            // Counts over all documents of the draft, since the masking function adds to it and
            // does not reset it.
            qint64 redactions = 0;
            Json masked = Json::array();
            for (const Json& document : documents) {
                // The masked list is local until all documents have passed, so a refusal here
                // leaves an earlier draft as it was.
                if (!document.is_object() || fakeTeamText(document, "id").isEmpty() || fakeTeamText(document, "content").trimmed().isEmpty())
                    return workspaceError(400, "knowledge_invalid_document");
                masked.push_back(Json{{"id", document["id"]},
                                      {"title", document.value("title", Json(""))},
                                      {"content", toStd(fakeMaskedContent(fakeTeamText(document, "content"), redactions))}});
            }
            record["draft"] = Json{{"projectName", body["projectName"]}, {"documents", masked}, {"redactions", redactions}};
            // A new key for each preparation means that the key of a replaced draft can no longer
            // publish anything.
            record["draftKey"] = toStd(fakeTeamKey());
            record["draftExpiresAt"] = epochMicros(clock_->now() + std::chrono::minutes(30));
            record["requestKey"] = body.value("requestKey", Json());
        } else if (method == u"publish") {
            // The null test is needed: without a draft, a request that also lacks the key would
            // compare null with null and pass. Matching the key ensures that the draft being
            // published is the one the caller was shown.
            if (record["draftKey"].is_null() || record["draftKey"] != body.value("draftKey", Json()))
                return workspaceError(409, "knowledge_conflict");
            // The limit itself counts as expired: a draft prepared at 12:00 can be published until
            // just before 12:30.
            if (record["draftExpiresAt"].get<qint64>() <= now)
                return workspaceError(409, "knowledge_draft_expired");
            // Works on a copy from which the document ids are removed, so the public bundle holds
            // titles and masked contents but no ids.
            Json published = record["draft"];
            for (Json& document : published["documents"])
                document.erase("id");
            record["published"] = published;
            // The public key survives further publishing, so a link already handed out shows the
            // newest bundle.
            if (record["publicKey"].is_null())
                record["publicKey"] = toStd(fakeTeamKey());
            // With the draft and its key cleared, one preparation can be published once only.
            record["draft"] = record["draftKey"] = record["draftExpiresAt"] = nullptr;
        } else if (method == u"revoke") {
            // Dropping the key as well retires the old address for good; the next publish makes a
            // new one. A waiting draft is left alone.
            record["published"] = record["publicKey"] = nullptr;
        } else {
            return workspaceError(404, "not_found");
        }
        record["version"] = record["version"].get<qint64>() + 1;
        record["updatedAt"] = toStd(formatIsoUtc(clock_->now()));
        changed();
    }
    // Read after the edit, so the reply shows the new state. The public key is text whenever a
    // bundle is published, because the two are set and cleared together; the conversion of the key
    // below depends on that.
    const bool published = !record["published"].is_null();
    Json answer{{"userId", toStd(*caller.userId)},
                {"workspaceId", toStd(workspaceKey)},
                {"projectId", toStd(projectKey)},
                {"version", record["version"]},
                {"publicUrl", published ? Json(toStd(publicKnowledgeUrl(fromStd(record["publicKey"].get<std::string>())).toString())) : Json()},
                {"published", record["published"]},
                {"draftKey", record["draftKey"]},
                {"draftExpiresAt", record["draftExpiresAt"].is_null() ? Json() : Json(toStd(formatIsoUtc(timestampFromEpochMicros(record["draftExpiresAt"].get<qint64>()))))},
                {"draft", record["draft"]},
                {"updatedAt", record["updatedAt"]}};
    return {200, answer};
}

QUrl FakeCustomerService::publicKnowledgeUrl(const QString& key) const
{
    return baseUrl().resolved(QUrl(QStringLiteral("desktop/knowledge/") + key));
}

// Gives no page for an unknown key and for a revoked bundle alike.
std::optional<QByteArray> FakeCustomerService::publicKnowledgePage(const QString& key) const
{
    const auto records = state_.find("ideKnowledge");
    if (records == state_.end())
        return std::nullopt;
    for (const Json& record : *records) {
        // The type test comes first because a record that is unpublished or revoked holds null
        // instead of a key.
        if (!record.value("publicKey", Json()).is_string() || fakeTeamText(record, "publicKey") != key || record["published"].is_null())
            continue;
        const Json& bundle = record["published"];
        QString page = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body><h1>%1</h1>")
                           .arg(fakeHtmlEscaped(bundle["projectName"]));
        // Both texts go into one arg() call, so a title containing "%2" is not replaced by the
        // content.
        for (const Json& document : bundle["documents"])
            page += QStringLiteral("<article><h2>%1</h2><pre>%2</pre></article>").arg(fakeHtmlEscaped(document["title"]), fakeHtmlEscaped(document["content"]));
        // The encoding has to agree with the charset named in the page's head.
        return (page + QStringLiteral("</body></html>")).toUtf8();
    }
    return std::nullopt;
}

} // namespace varnel::fake_service
