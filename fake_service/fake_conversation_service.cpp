// The stand-in's editor conversations: per account and customer app, with ids the caller chooses.

#include "base/iso_time.h"
#include "fake_service/fake_customer_service.h"
#include "fake_service/fake_fields.h"

namespace varnel::fake_service {

// Finds the caller's app, then its list of conversations, then one of them by id. The steps are
// shared by all methods, and rename is the final else branch.
FakeCustomerService::Reply FakeCustomerService::conversationCall(const QString& method, const Json& body, const Caller& caller)
{
    Json* account = accountById(*caller.userId);
    if (!account)
        return workspaceError(404, "account_not_found");
    const QString projectId = fakeFieldText(body, "projectId");
    // The app must be the caller's own. Checking before the list is touched avoids leaving empty
    // entries in the state for unknown apps.
    bool known = false;
    for (const Json& project : (*account)["projects"])
        known = known || fakeFieldText(project, "id") == projectId;
    if (!known)
        return workspaceError(404, "project_not_found");
    // operator[] creates the missing levels, and the null it leaves becomes an array, so an app
    // without conversations lists as [].
    Json& list = state_["conversations"][toStd(*caller.userId)][toStd(projectId)];
    if (!list.is_array())
        list = Json::array();
    if (method == u"list")
        return {200, Json{{"conversations", list}}};

    const QString id = fakeFieldText(body, "id");
    if (id.isEmpty())
        return workspaceError(400, "invalid_request");
    // Points into the list, so it is invalid once the list is reassigned or grows.
    Json* found = nullptr;
    for (Json& conversation : list) {
        if (fakeFieldText(conversation, "id") == id)
            found = &conversation;
    }
    if (method == u"create") {
        // Ids come from the caller: asking again for one that exists answers it as it is.
        if (found)
            return {200, *found};
        const std::string now = toStd(formatIsoUtc(clock_->now()));
        list.push_back(Json{{"id", toStd(id)}, {"title", "새 대화"}, {"createdAt", now}, {"updatedAt", now}, {"pinned", false},
                            {"active", false}, {"messages", Json::array()}});
        changed();
        return {200, list.back()};
    }
    if (!found)
        return workspaceError(404, "conversation_not_found");
    if (method == u"read")
        return {200, *found};
    if (method == u"delete") {
        // Deletes by keeping the others. A repeated delete gets conversation_not_found.
        Json kept = Json::array();
        for (const Json& conversation : list) {
            if (fakeFieldText(conversation, "id") != id)
                kept.push_back(conversation);
        }
        list = kept;
    } else if (method == u"pin") {
        if (!fakeFieldIs(body, "pinned", Json::value_t::boolean))
            return workspaceError(400, "invalid_request");
        (*found)["pinned"] = body["pinned"];
    } else {
        // A title of spaces alone is refused. Renaming moves updatedAt forward, while pinning
        // leaves it alone.
        const QString title = fakeFieldText(body, "title").trimmed();
        if (title.isEmpty())
            return workspaceError(400, "invalid_request");
        (*found)["title"] = toStd(title);
        (*found)["updatedAt"] = toStd(formatIsoUtc(clock_->now()));
    }
    changed();
    return {200, Json::object()};
}

} // namespace varnel::fake_service
